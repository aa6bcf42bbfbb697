#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What the command line and the environment choose for this run.
struct StartOptions {
    enum class Action { Run, Help, Version };
    Action action = Action::Run;
    QString portio = QStringLiteral("parport"); // library NAME or PATH
    int quitAfterMs = -1;                        // scripted runs: close after this time
    QString screenshot;                          // scripted runs: grab the window first
    QString trace;                               // every frame of the link into this file
    QString usage;                               // the --help text, also for bad arguments
    QString version;                             // the --version text
};

// Reads --help, --version, --portio NAME|PATH, --simulate (= --portio sim), QX_PORTIO,
// --quit-after MS, --screenshot FILE and --trace FILE; Qt's own window options (-platform NAME, ...) pass.
// The command line wins over the environment. False with a German text on bad arguments.
bool ParseStartOptions(const QStringList& arguments, const QProcessEnvironment& environment,
                       StartOptions& options, QString& error);

// Exit codes of the program.
enum ExitCode { kExitOk = 0, kExitAlreadyRunning = 1, kExitBadArguments = 2, kExitNoPortLibrary = 3, kExitSignal = 128 };

int RunProgram(int argc, char** argv);
