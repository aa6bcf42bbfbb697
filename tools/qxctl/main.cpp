#include "platform/MessageBox.h"
#include "platform/Translation.h"
#include "qxctl/CtlOutput.h"
#include "qxctl/Qxctl.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Ctrl+C and SIGTERM stop the running command. Without SA_RESTART a call that waits (a write
// to a stalled reader) returns instead of waiting on, so the stop is seen at once.
void InstallStopHandlers()
{
    struct sigaction action {};
    action.sa_handler = [](int) { RequestStop(); };
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // A reader that went away is a failed write, told as such, not a silent end.
    std::signal(SIGPIPE, SIG_IGN);
}

// A standard output or error output closed by the caller: the first file opened would take
// its number and receive the output. /dev/null read-only holds the place, so writes to it
// fail and are told.
void HoldClosedStandardStreams()
{
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(fd, F_GETFD) == -1) {
            const int held = open("/dev/null", O_RDONLY);
            if (held >= 0 && held != fd) {
                dup2(held, fd);
                close(held);
            }
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    HoldClosedStandardStreams();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qxctl"));
    qx::InstallProgramTranslation(app);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // A message the settings unit would show in a box goes to the error output.
    qx::SetMessageHandler([&err](const qx::MessageRequest& request) {
        err << OneLine(request.text) << '\n';
        err.flush();
        return qx::DefaultAnswer(request.buttons);
    });
    InstallStopHandlers();
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    const int code = RunQxctl(args, {}, out, err);
    err.flush();
    return code;
}
