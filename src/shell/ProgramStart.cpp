#include "ProgramStart.h"

#include "platform/EscapeKeyFilter.h"
#include "platform/HelpWindow.h"
#include "platform/MessageBoxWidgets.h"
#include "platform/Paths.h"
#include "platform/PerformanceCounter.h"
#include "platform/PortIO.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignals.h"
#include "platform/TraceFile.h"
#include "platform/Translation.h"
#include "platform/WindowImages.h"
#include "sets/DataFolderUnit.h"
#include "shell/MainUnit.h"
#include "shell/Pictures.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// Translated where it is used: a text made before main is never translated.
const char* const kDescription = QT_TRANSLATE_NOOP(
    "ProgramStart",
    "Konfigurations- und Serviceprogramm für den Quietrix am Parallelport.\n"
    "\n"
    "Umgebung:\n"
    "  QX_PORTIO           Port-Bibliothek wie --portio\n"
    "  QX_PORTIO_DIRECT=1  direkter Portzugriff statt /dev/parportN (nur als Root)\n"
    "  QX_SIM_BASE         Basisadresse des simulierten Quietrix, hexadezimal (Vorgabe 378)\n"
    "  QX_SIM_STATE        Zustandsdatei des simulierten Quietrix\n"
    "  APPDATA             Datenordner ist $APPDATA/Quietrix (sonst ~/.local/share/Quietrix)\n"
    "\n"
    "Mit erhöhten Rechten (setuid, setgid, Fähigkeiten wie CAP_SYS_RAWIO) gilt keine\n"
    "QX_-Variable, und --portio nimmt nur den Namen einer installierten Bibliothek.\n"
    "\n"
    "Exit-Codes: 0 Ende, 1 Programm läuft bereits, 2 falsche Argumente,\n"
    "3 Port-Bibliothek nicht ladbar, 4 Ausgabe nicht schreibbar, 5 Anzeige verloren\n"
    "(geänderte Parametersätze gesichert), 6 geänderte Parametersätze konnten beim Ende\n"
    "nicht gesichert werden, 7 kein Ordner für Parametersätze und Einstellungen (HOME),\n"
    "128 + Signalnummer nach SIGTERM, SIGHUP oder SIGINT\n"
    "(geänderte Parametersätze sind dann gesichert).");

// The options Qt's window system takes from the command line itself; they only pass here.
void AddQtWindowOptions(QCommandLineParser& parser)
{
    for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                             "qwindowicon", "qwindowtitle", "style", "stylesheet", "session", "display",
                             "geometry", "title", "name", "dialogs", "fontengine"}) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

} // namespace

bool ParseStartOptions(const QStringList& arguments, StartOptions& options, QString& error)
{
    QCommandLineParser parser;
    // "-platform offscreen" is one option, not the letters p, l, a, ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QCoreApplication::translate("ProgramStart", kDescription));
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help")},
        QCoreApplication::translate("ProgramStart", "Diese Hilfe zeigen und beenden."));
    const QCommandLineOption version(
        {QStringLiteral("v"), QStringLiteral("version")},
        QCoreApplication::translate("ProgramStart", "Die Programmversion zeigen und beenden."));
    const QCommandLineOption portio(
        QStringLiteral("portio"),
        QCoreApplication::translate("ProgramStart", "Port-Bibliothek: Name (parport, sim) oder Pfad."),
        QCoreApplication::translate("ProgramStart", "NAME|PFAD"));
    const QCommandLineOption simulate(
        QStringLiteral("simulate"),
        QCoreApplication::translate("ProgramStart",
                                    "Mit dem simulierten Quietrix arbeiten (= --portio sim)."));
    const QCommandLineOption quitAfter(
        QStringLiteral("quit-after"),
        QCoreApplication::translate("ProgramStart", "Nach MS Millisekunden beenden."), QStringLiteral("MS"));
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QCoreApplication::translate("ProgramStart", "Vor dem Beenden das Fenster als Bild speichern."),
        QStringLiteral("DATEI"));
    const QCommandLineOption trace(
        QStringLiteral("trace"),
        QCoreApplication::translate("ProgramStart",
                                    "Jeden Rahmen mit Zeit, Antwort, Prüfergebnis, Versuchen und "
                                    "Resynchronisationstakten in DATEI protokollieren."),
        QStringLiteral("DATEI"));
    parser.addOptions({help, version, portio, simulate, quitAfter, screenshot, trace});
    AddQtWindowOptions(parser);
    options.usage = parser.helpText();
    // "Usage: qxtool", not the path the program was started by.
    if (const QString started = QCoreApplication::arguments().value(0); !started.isEmpty())
        options.usage.replace(started, QFileInfo(started).fileName());
    options.version = QStringLiteral("qxtool %1\n").arg(QString::fromLatin1(QX_VERSION));
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        error = QCoreApplication::translate("ProgramStart", "Unerwartetes Argument: %1")
                    .arg(parser.positionalArguments().constFirst());
        return false;
    }
    if (parser.isSet(help)) {
        options.action = StartOptions::Action::Help;
        return true;
    }
    if (parser.isSet(version)) {
        options.action = StartOptions::Action::Version;
        return true;
    }
    // Qt loads plugins from these paths: in a privileged process that would be the caller's
    // code, as a port library given by path would be.
    if (qx::RunsWithRaisedPrivileges() && parser.isSet(QStringLiteral("platformpluginpath"))) {
        error = QCoreApplication::translate("ProgramStart",
                                            "Das Programm läuft mit erhöhten Rechten: es lädt keine "
                                            "Plugins aus -platformpluginpath.");
        return false;
    }
    if (parser.isSet(simulate) && parser.isSet(portio)) {
        error =
            QCoreApplication::translate("ProgramStart", "--simulate und --portio schließen einander aus.");
        return false;
    }
    if (parser.isSet(portio)) {
        options.portio = parser.value(portio);
        // An empty name would quietly fall back to the parallel-port library.
        if (options.portio.isEmpty()) {
            error = QCoreApplication::translate(
                "ProgramStart", "--portio braucht den Namen oder Pfad einer Port-Bibliothek.");
            return false;
        }
    }
    if (parser.isSet(simulate))
        options.portio = QStringLiteral("sim");
    if (parser.isSet(quitAfter)) {
        bool ok = false;
        options.quitAfterMs = parser.value(quitAfter).toInt(&ok);
        if (!ok || options.quitAfterMs < 0) {
            error = QCoreApplication::translate("ProgramStart",
                                                "--quit-after erwartet eine Zahl von Millisekunden.");
            return false;
        }
    }
    if (parser.isSet(screenshot))
        options.screenshot = parser.value(screenshot);
    if (parser.isSet(trace))
        options.trace = parser.value(trace);
    return true;
}

namespace {

class EscapeKey final : public IEscapeKey {
public:
    explicit EscapeKey(qx::EscapeKeyFilter& filter)
        : filter_(filter)
    {
    }
    bool EscapePressed() override { return filter_.TakeEscapePress(); }

private:
    qx::EscapeKeyFilter& filter_;
};

// Unattended runs print message boxes instead of waiting for a user who is not there.
void AnswerBoxesOnStdout()
{
    qx::SetMessageHandler([](const qx::MessageRequest& request) {
        QTextStream(stdout) << "Meldung: "
                            << QString(request.text).replace(QLatin1Char('\r'), QLatin1Char(' ')) << '\n';
        return qx::DefaultAnswer(request.buttons);
    });
}

// Where this run found what the installation ships; a package test checks it stays inside
// the unpacked tree.
QString ShippedFiles(const qx::PortIOLibrary& port)
{
    const QStringList skeletons = DataSkeletonFolders();
    const auto skeleton = std::find_if(skeletons.begin(), skeletons.end(),
                                       [](const QString& folder) { return QFileInfo(folder).isDir(); });
    return QStringLiteral("Port-Bibliothek: %1\nHilfe: %2\nDatenvorlage: %3\n")
        .arg(QString::fromStdString(port.Path()), qx::FindHelpFolder(),
             skeleton == skeletons.end() ? QStringLiteral("keine") : *skeleton);
}

void ScheduleScriptedEnd(TMainForm& window, const StartOptions& options, const QString& shipped)
{
    if (options.quitAfterMs < 0)
        return;
    QTimer::singleShot(options.quitAfterMs, &window, [&window, options, shipped] {
        if (!options.screenshot.isEmpty())
            window.grab().save(options.screenshot);
        // Scripts read the connection state from here.
        QTextStream(stdout) << "Verbindung: " << window.Status().ConnectStatus->Text() << '\n'
                            << "Schnittstelle: " << window.Status().LPTStatus->Text() << '\n'
                            << shipped;
        QCoreApplication::exit(kExitOk);
    });
}

// The window while its event loop runs. A lost display connection ends the program with
// exit() from inside the window system: the stack is not unwound, but the handlers of atexit
// run, and the window still stands.
TMainForm* runningWindow = nullptr;

void SaveAtExit()
{
    if (!runningWindow)
        return;
    // The window system's own exit code (1) would read as "already running": say what
    // happened instead. Nothing after this handler needs to run; the files are written.
    const bool saved = runningWindow->SaveWithoutQuestions(false);
    std::fflush(nullptr);
    std::_Exit(saved ? kExitDisplayLost : kExitNotSaved);
}

bool outputClosed = false;

// A closed standard output would hand its number to the next file opened (the lock, a set
// file), and whatever is printed would land in that file: it gets /dev/null, and what was to
// be printed counts as not written.
void GuardClosedOutput()
{
    if (::fcntl(STDOUT_FILENO, F_GETFD) != -1 || errno != EBADF)
        return;
    outputClosed = true;
    const int fd = ::open("/dev/null", O_WRONLY);
    if (fd >= 0 && fd != STDOUT_FILENO) {
        ::dup2(fd, STDOUT_FILENO);
        ::close(fd);
    }
}

// --help and --version that did not reach their reader are no success.
bool OutputWritten()
{
    if (std::fflush(stdout) == 0 && !std::ferror(stdout) && !outputClosed)
        return true;
    std::fprintf(stderr, "%s\n",
                 QCoreApplication::translate("ProgramStart", "Die Ausgabe kann nicht geschrieben werden.")
                     .toLocal8Bit()
                     .constData());
    return false;
}

// --help, --version and wrong arguments are answered before any window system is needed,
// so they work on a terminal without a display. False when the run ends here.
bool ReadCommandLine(int argc, char** argv, StartOptions& options, int& exitCode)
{
    QString error;
    bool parsed = false;
    {
        QCoreApplication probe(argc, argv);
        // The parser's own words ("Usage:", "Unknown option") come from Qt's translation.
        qx::InstallProgramTranslation(probe);
        parsed = ParseStartOptions(QCoreApplication::arguments(), options, error);
    }
    if (!parsed) {
        std::fprintf(stderr, "%s\n\n%s", error.toLocal8Bit().constData(),
                     options.usage.toLocal8Bit().constData());
        exitCode = kExitBadArguments;
        return false;
    }
    if (options.action == StartOptions::Action::Run)
        return true;
    const QString& text = options.action == StartOptions::Action::Help ? options.usage : options.version;
    std::fputs(text.toLocal8Bit().constData(), stdout);
    exitCode = OutputWritten() ? kExitOk : kExitOutputLost;
    return false;
}

} // namespace

int RunProgram(int argc, char** argv)
{
    GuardClosedOutput();
    // Qt would load plugins from the caller's folders named here.
    if (qx::RunsWithRaisedPrivileges()) {
        for (const char* name : {"QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH"})
            ::unsetenv(name);
    }
    StartOptions options;
    if (int exitCode = kExitOk; !ReadCommandLine(argc, argv, options, exitCode))
        return exitCode;

    auto windowImages = std::make_optional<qx::WindowImagesOverTheConnection>();
    QApplication app(argc, argv);
    windowImages.reset();
    QApplication::setApplicationName(QStringLiteral("Quietrix Setup 2010"));
    qx::InstallProgramTranslation(app);
    QApplication::setApplicationVersion(QString::fromLatin1(QX_VERSION));
    // Desktops match the running window to qxtool.desktop and its icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("qxtool"));
    QApplication::setWindowIcon(ApplicationIcon());
    qx::InstallWidgetMessageHandler();
    const auto help = qx::InstallHelpViewer(qx::FindHelpFolder());

    if (options.quitAfterMs >= 0)
        AnswerBoxesOnStdout();

    // From here a signal ends the event loop and with it the program, in order: the window
    // saves what is unsaved on the way out. Events are processed before the loop runs (while
    // the window is built, in a box), where an exit would be forgotten: the loop ends at once
    // when it starts.
    int signalled = 0;
    const qx::TerminationSignals termination([&signalled](int signal) {
        signalled = kExitSignal + signal;
        if (QThread::currentThread()->loopLevel() > 0)
            QCoreApplication::exit(signalled);
    });

    // Without a place for the sets and settings every change would be lost, or the folders
    // would be made below the root.
    if (qx::AppDataFolderPath().isEmpty() || qx::ConfigFolderPath().isEmpty()) {
        const QString text = QCoreApplication::translate(
            "ProgramStart",
            "Es gibt keinen Ordner für die Parametersätze und Einstellungen: HOME ist nicht gesetzt "
            "(oder ist /), und APPDATA, XDG_DATA_HOME und XDG_CONFIG_HOME nennen keinen. Das "
            "Programm endet, damit keine Änderung verloren geht.");
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        qx::MessageDlg(text, qx::MsgType::Error, qx::Btn::OK);
        return kExitNoDataFolder;
    }

    qx::SingleInstance instance;
    if (!instance.Acquire()) {
        qx::MessageDlg(QCoreApplication::translate("ProgramStart", "Anwendung läuft bereits!!!!!"),
                       qx::MsgType::Custom, qx::Btn::OK);
        return kExitAlreadyRunning;
    }
    if (!instance.ErrorText().isEmpty())
        std::fprintf(stderr, "%s\n", instance.ErrorText().toLocal8Bit().constData());

    qx::TraceFile traceFile;
    if (!options.trace.isEmpty() && !traceFile.Start(options.trace)) {
        const QString text =
            traceFile.HeldByAnother()
                ? QCoreApplication::translate("ProgramStart",
                                              "Die Spurdatei \"%1\" wird gerade von einem anderen "
                                              "Programm geschrieben; sie bleibt, wie sie ist.")
                      .arg(options.trace)
                : QCoreApplication::translate("ProgramStart",
                                              "Die Datei \"%1\" kann nicht geschrieben werden")
                      .arg(options.trace);
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return kExitBadArguments;
    }

    std::string loadError;
    const qx::PortIOResolution library = qx::ResolvePortIOLibrary(options.portio.toStdString());
    if (!library.notice.empty())
        std::fprintf(stderr, "%s\n", QString::fromStdString(library.notice).toLocal8Bit().constData());
    auto port = qx::PortIOLibrary::Load(library, loadError);
    if (!port) {
        const QString text = QString::fromStdString(loadError);
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        qx::MessageDlg(text, qx::MsgType::Error, qx::Btn::OK);
        return kExitNoPortLibrary;
    }

    qx::EscapeKeyFilter escapeFilter;
    EscapeKey escape(escapeFilter);

    qx::SteadyCounter counter;
    TMainForm::Environment environment{port.get(), &counter, &escape};
    environment.portLibrary = options.portio;
    TMainForm window(environment);
    runningWindow = &window;
    window.show();
    ScheduleScriptedEnd(window, options, ShippedFiles(*port));
    QTimer::singleShot(0, [&signalled] {
        if (signalled != 0)
            QCoreApplication::exit(signalled);
    });
    static const bool atExitSet = std::atexit(SaveAtExit) == 0;
    (void)atExitSet;
    const int result = QApplication::exec();
    runningWindow = nullptr;
    // The sets were saved as the loop ended; a code that promises so must be true.
    return window.LastSaveFailed() ? kExitNotSaved : result;
}
