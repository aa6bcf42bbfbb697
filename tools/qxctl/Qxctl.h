#pragma once

#include "link/LinkInterfaces.h"
#include "platform/PerformanceCounter.h"
#include "platform/PortIO.h"

#include <QStringList>
#include <optional>
#include <QTextStream>

// Exit codes of qxctl.
enum CtlExit : int {
    kCtlOk = 0,
    kCtlDeviceFailure = 1,
    kCtlUsage = 2,
    kCtlPortLibrary = 3,
    kCtlFileError = 4,
    kCtlPortInUse = 5,
};

// What the program finds around it. Tests hand in the simulated device and its clock; the
// program leaves them empty and gets the port library, the steady clock and the settings file.
struct CtlEnvironment {
    qx::IPortIO* port = nullptr;
    qx::IPerformanceCounter* counter = nullptr;
    IPortSettings* settings = nullptr;
    // Whether the error output is a terminal; the program asks the system when empty.
    std::optional<bool> errIsTerminal;
};

// Ctrl+C: the running command stops after the current exchange, so the link can leave the
// port in its neutral state. Safe to call from a signal handler.
void RequestStop();
bool StopRequested();

// Runs one qxctl command line (without the program name) and gives its exit code.
int RunQxctl(const QStringList& args, const CtlEnvironment& environment, QTextStream& out, QTextStream& err);
