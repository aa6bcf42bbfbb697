#pragma once

#include <QString>
#include <QStringList>

// What the command line chooses for this run.
struct StartOptions {
    enum class Action { Run, Help, Version };
    Action action = Action::Run;
    QString portio;       // library NAME or PATH; empty: QX_PORTIO or parport
    int quitAfterMs = -1; // scripted runs: close after this time
    QString screenshot;   // scripted runs: grab the window first
    QString trace;        // every frame of the link into this file
    QString usage;        // the --help text, also for bad arguments
    QString version;      // the --version text
};

// Reads --help, --version, --portio NAME|PATH, --simulate (= --portio sim), --quit-after MS,
// --screenshot FILE and --trace FILE; Qt's own window options (-platform NAME, ...) pass.
// QX_PORTIO is read where the library is loaded (qx::ResolvePortIOLibrary), under the rule for
// a privileged process. False with a German text on bad arguments.
bool ParseStartOptions(const QStringList& arguments, StartOptions& options, QString& error);

// Exit codes of the program.
enum ExitCode {
    kExitOk = 0,
    kExitAlreadyRunning = 1,
    kExitBadArguments = 2,
    kExitNoPortLibrary = 3,
    kExitOutputLost = 4,   // --help or --version did not reach their reader
    kExitDisplayLost = 5,  // the display went away; the changed sets were saved
    kExitNotSaved = 6,     // the program ended (in any way) and a changed set could not be saved
    kExitNoDataFolder = 7, // no HOME, APPDATA or XDG folder names a place for the sets and settings
    kExitSignal = 128,     // + the signal's number; the changed sets were saved
};

int RunProgram(int argc, char** argv);
