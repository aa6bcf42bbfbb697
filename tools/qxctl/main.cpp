#include "qxctl/Qxctl.h"
#include "qxctl/CtlOutput.h"
#include "platform/MessageBox.h"

#include <QCoreApplication>

#include <csignal>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qxctl"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    // A message the settings unit would show in a box goes to the error output.
    qx::SetMessageHandler([&err](const qx::MessageRequest& request) {
        err << OneLine(request.text) << '\n';
        err.flush();
        return qx::DefaultAnswer(request.buttons);
    });
    std::signal(SIGINT, [](int) { RequestStop(); });
    std::signal(SIGTERM, [](int) { RequestStop(); });
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    const int code = RunQxctl(args, {}, out, err);
    out.flush();
    err.flush();
    return code;
}
