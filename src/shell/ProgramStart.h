#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What the command line and the environment choose for this run.
struct StartOptions {
    QString portio = QStringLiteral("parport"); // library NAME or PATH
    int quitAfterMs = -1;                        // scripted runs: close after this time
    QString screenshot;                          // scripted runs: grab the window first
};

// Reads --portio NAME|PATH, --simulate (= --portio sim), QX_PORTIO, --quit-after MS and
// --screenshot FILE. The command line wins over the environment. False with a German text on
// bad arguments.
bool ParseStartOptions(const QStringList& arguments, const QProcessEnvironment& environment,
                       StartOptions& options, QString& error);

// Exit codes of the program.
enum ExitCode { kExitOk = 0, kExitAlreadyRunning = 1, kExitBadArguments = 2, kExitNoPortLibrary = 3 };

int RunProgram(int argc, char** argv);
