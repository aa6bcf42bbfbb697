#include "ProgramStart.h"

#include "platform/EscapeKeyFilter.h"
#include "platform/HelpWindow.h"
#include "platform/MessageBoxWidgets.h"
#include "platform/PerformanceCounter.h"
#include "platform/PortIO.h"
#include "platform/SingleInstance.h"
#include "platform/Translation.h"
#include "shell/MainUnit.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

bool ParseStartOptions(const QStringList& arguments, const QProcessEnvironment& environment,
                       StartOptions& options, QString& error)
{
    QCommandLineParser parser;
    const QCommandLineOption portio(QStringLiteral("portio"),
                                    QStringLiteral("Port-Bibliothek: Name (parport, sim) oder Pfad."),
                                    QStringLiteral("NAME|PFAD"));
    const QCommandLineOption simulate(QStringLiteral("simulate"),
                                      QStringLiteral("Mit dem simulierten Quietrix arbeiten (= --portio sim)."));
    const QCommandLineOption quitAfter(QStringLiteral("quit-after"),
                                       QStringLiteral("Nach MS Millisekunden beenden."), QStringLiteral("MS"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Vor dem Beenden das Fenster als Bild speichern."),
                                        QStringLiteral("DATEI"));
    parser.addOptions({portio, simulate, quitAfter, screenshot});
    parser.addHelpOption();
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return false;
    }
    if (parser.isSet(simulate) && parser.isSet(portio)) {
        error = QStringLiteral("--simulate und --portio schließen einander aus.");
        return false;
    }
    if (environment.contains(QStringLiteral("QX_PORTIO")) && !environment.value(QStringLiteral("QX_PORTIO")).isEmpty())
        options.portio = environment.value(QStringLiteral("QX_PORTIO"));
    if (parser.isSet(portio))
        options.portio = parser.value(portio);
    if (parser.isSet(simulate))
        options.portio = QStringLiteral("sim");
    if (parser.isSet(quitAfter)) {
        bool ok = false;
        options.quitAfterMs = parser.value(quitAfter).toInt(&ok);
        if (!ok || options.quitAfterMs < 0) {
            error = QStringLiteral("--quit-after erwartet eine Zahl von Millisekunden.");
            return false;
        }
    }
    if (parser.isSet(screenshot))
        options.screenshot = parser.value(screenshot);
    return true;
}

namespace {

class EscapeKey final : public IEscapeKey {
public:
    explicit EscapeKey(qx::EscapeKeyFilter& filter) : filter_(filter) {}
    bool EscapePressed() override { return filter_.TakeEscapePress(); }

private:
    qx::EscapeKeyFilter& filter_;
};

// Unattended runs print message boxes instead of waiting for a user who is not there.
void AnswerBoxesOnStdout()
{
    qx::SetMessageHandler([](const qx::MessageRequest& request) {
        QTextStream(stdout) << "Meldung: " << QString(request.text).replace(QLatin1Char('\r'), QLatin1Char(' '))
                            << '\n';
        return qx::DefaultAnswer(request.buttons);
    });
}

void ScheduleScriptedEnd(TMainForm& window, const StartOptions& options)
{
    if (options.quitAfterMs < 0)
        return;
    QTimer::singleShot(options.quitAfterMs, &window, [&window, options] {
        if (!options.screenshot.isEmpty())
            window.grab().save(options.screenshot);
        // Scripts read the connection state from here.
        QTextStream(stdout) << "Verbindung: " << window.Status().ConnectStatus->Text() << '\n'
                            << "Schnittstelle: " << window.Status().LPTStatus->Text() << '\n';
        QCoreApplication::exit(kExitOk);
    });
}

} // namespace

int RunProgram(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quietrix Setup 2010"));
    qx::InstallGermanQtTranslation(app);
    qx::InstallWidgetMessageHandler();
    const auto help = qx::InstallHelpViewer(qx::FindHelpFolder());

    StartOptions options;
    QString error;
    if (!ParseStartOptions(QApplication::arguments(), QProcessEnvironment::systemEnvironment(), options, error)) {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return kExitBadArguments;
    }

    if (options.quitAfterMs >= 0)
        AnswerBoxesOnStdout();

    qx::SingleInstance instance;
    if (!instance.Acquire()) {
        qx::MessageDlg(QStringLiteral("Anwendung läuft bereits!!!!!"), qx::MsgType::Custom, qx::Btn::OK);
        return kExitAlreadyRunning;
    }

    std::string loadError;
    auto port = qx::PortIOLibrary::Load(options.portio.toStdString(), loadError);
    if (!port) {
        const QString text = QString::fromStdString(loadError);
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        qx::MessageDlg(text, qx::MsgType::Error, qx::Btn::OK);
        return kExitNoPortLibrary;
    }

    qx::EscapeKeyFilter escapeFilter;
    EscapeKey escape(escapeFilter);

    qx::SteadyCounter counter;
    TMainForm window({port.get(), &counter, &escape});
    window.show();
    ScheduleScriptedEnd(window, options);
    return QApplication::exec();
}
