#pragma once

#include "link/LinkInterfaces.h"
#include "platform/PerformanceCounter.h"
#include "platform/PortIO.h"

#include <QStringList>
#include <QTextStream>

#include <optional>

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
    // Whether the input and the error output are terminals (questions and progress bars), and
    // where the J/N answers come from. Left empty, the program asks isatty and reads its input.
    std::optional<bool> inputIsTerminal;
    std::optional<bool> errorIsTerminal;
    QTextStream* answers = nullptr;
};

// Ctrl+C: the running command stops after the current exchange, so the link can leave the
// port in its neutral state. Safe to call from a signal handler.
void RequestStop();
bool StopRequested();
// Forgets a Ctrl+C, for a caller that runs several command lines in one process.
void ResetStopRequest();

// Runs one qxctl command line (without the program name) and gives its exit code.
int RunQxctl(const QStringList& args, const CtlEnvironment& environment, QTextStream& out, QTextStream& err);
