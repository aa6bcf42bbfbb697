/*
 * Takes one qxctl command line from its words to an exit code. RunQxctl wraps RunCommandLine,
 * which keeps a fixed order: parse the line, open the port library, build DeviceAccess on it,
 * refuse a port problem, open log and trace, run the command, finish the trace. The steps before
 * the run give nothing to go on, or an exit code that ends it. CtlEnvironment can supply the port,
 * counter and settings in place of the real ones. The stop flag is shared with the commands, which
 * poll it through StopRequested.
 */
#include "qxctl/Qxctl.h"

#include "platform/PortWords.h"
#include "platform/RegularFile.h"
#include "platform/TraceFile.h"
#include "qxctl/CtlCheck.h"
#include "qxctl/CtlCommandLine.h"
#include "qxctl/CtlCommands.h"
#include "qxctl/CtlLog.h"
#include "qxctl/CtlOutput.h"
#include "qxctl/DeviceAccess.h"
#include "settings/InitUnit.h"

#include <QCoreApplication>

#include <any>
#include <cerrno>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>

#include <unistd.h>

namespace {

// Translated where it is printed: a text made before main is never translated.
const char* const kHelp = QT_TRANSLATE_NOOP(
    "Qxctl", "Aufruf: qxctl [--simulate | --portio NAME|PFAD] [--port HEX] [--json] [--yes] [--trace DATEI] "
             "[--log DATEI] BEFEHL ...\n"
             "\n"
             "Der Quietrix von der Kommandozeile.\n"
             "\n"
             "Optionen:\n"
             "  --simulate          Mit dem simulierten Quietrix arbeiten (= --portio sim).\n"
             "  --portio NAME|PFAD  Port-Bibliothek: libqxportio_NAME.so oder eine Datei.\n"
             "  --port HEX          Basisadresse der Schnittstelle, z. B. 378 (sonst aus Qxsetup.Ini).\n"
             "  --json              Ausgabe als JSON, ein Objekt je Zeile.\n"
             "  --yes               Jede Frage von flash und primary mit Ja beantworten.\n"
             "  --log DATEI         Für jedes serial, flash, primary und load-set eine CSV-Zeile\n"
             "                      anhängen: Zeit, Seriennummer, Programmversion vorher und\n"
             "                      nachher, Befehl, Ergebnis.\n"
             "  --trace DATEI       Jeden Rahmen mit Zeit, Antwort, Prüfergebnis, Versuchen und\n"
             "                      Resynchronisationstakten in DATEI protokollieren.\n"
             "  --help              Diese Hilfe.\n"
             "  --version           Die Programmversion.\n"
             "\n"
             "Die Optionen dürfen vor oder nach dem Befehl stehen, die eines Befehls (--count,\n"
             "--file, -o) nach seinem Namen. Nach -- ist kein Wort mehr eine Option, etwa für\n"
             "einen Namen mit - am Anfang: qxctl load-set -- -werk.par\n"
             "Der Wert einer langen Option darf mit = angehängt stehen: --port=378.\n"
             "\n"
             "Befehle:\n"
             "  info                Anwesenheit, Programm- und Modulversion, Seriennummer,\n"
             "                      die fünf Statuswörter und drei Potentiometer roh.\n"
             "  get [NAME...]       Parameter mit Wert und Beschriftung (ohne NAME: alle).\n"
             "  set --file DATEI    Die Zeilen NAME=WERT der Datei setzen.\n"
             "  set NAME=WERT...    Parameter setzen; WERT ist die Beschriftung ohne Leerzeichen\n"
             "                      am Rand oder ihre Nummer, ein Pegel 0 bis 63 (sofort\n"
             "                      permanent gespeichert).\n"
             "  live [--count N]    Die Live-Werte alle 100 ms, eine Zeile je Messung.\n"
             "  serial N            Die Seriennummer (0..16383) schreiben, beide Register geprüft.\n"
             "  load-set NAME|DATEI.par\n"
             "                      Parametersatz zum Quietrix übertragen, Pegel permanent\n"
             "                      speichern. NAME: ein Satz der Liste im Datenordner.\n"
             "  save-set NAME|DATEI.par\n"
             "                      Die Einstellungen vom Quietrix in den Parametersatz schreiben.\n"
             "  test memory|checksum|length|tmp-compare|prg-compare\n"
             "                      Speichertest, Checksumme Flash, Programmlänge, Flash-Tmp- oder\n"
             "                      Flash-Programm-Vergleich; Rückgabewert 1 auch bei Checksumme\n"
             "                      ungleich 0 und bei ungleichen Speichern.\n"
             "  dump flash|memory [-o DATEI]\n"
             "                      Flash- oder Memory-Dump im Textformat des Dump-Fensters;\n"
             "                      mit -o in DATEI (nur vollständig).\n"
             "  flash DATEI.dsp     Programmübertragung: Fragen (J/N) am Terminal (ohne Terminal nur\n"
             "                      mit --yes), Fortschritt auf stderr; Strg+C bricht nach dem\n"
             "                      laufenden Wort ab (Rückgabewert 1).\n"
             "  primary DATEI.dsp   Primärinitialisierung eines Geräts ohne lauffähiges Programm.\n"
             "  check [--count N]   Verbindung prüfen: Port-Bibliothek, Kernel, Zugriff, Belegung,\n"
             "                      Gerät (N Austausche, sonst 50) und Rechner, je Problem die\n"
             "                      Abhilfe; Rückgabewert wie bei den anderen Befehlen.\n"
             "\n"
             "Parameter: ausgang, mikro1, mikro2, ausgangsbereich, mikrofonauswahl, elektret1,\n"
             "  elektret2, absorberwirkung, multifunktion, zusatzfunktion, vox-schwelle,\n"
             "  vox-haltezeit, gala-anhebung, messtonpegel, gala-steuergeschwindigkeit,\n"
             "  gala-kopplung, agc, hochpass, tiefpass.\n"
             "\n"
             "Rückgabewerte: 0 Erfolg, 1 Geräte- oder Verbindungsfehler, 2 falscher Aufruf,\n"
             "  3 Port-Bibliothek nicht ladbar, 4 Dateifehler, 5 Schnittstelle belegt.\n"
             "\n"
             "Umgebung:\n"
             "  QX_PORTIO           Port-Bibliothek wie --portio\n"
             "\n"
             "Mit erhöhten Rechten (setuid, setgid, Fähigkeiten wie CAP_SYS_RAWIO) gilt keine\n"
             "QX_-Variable, und --portio nimmt nur den Namen einer installierten Bibliothek.\n");

// The settings file with the base address of --port laid over it.
class CtlSettings final : public IPortSettings {
public:
    // An address from --port wins over the file and comes with kIndividualPortIndex, since the
    // file's index belongs to the file's own address. Both values are copied here, so later
    // changes to file are not seen and no reference to it is kept.
    CtlSettings(const IPortSettings& file, std::optional<int> port)
        : port_(port.value_or(file.GetPort()))
        , index_(port ? kIndividualPortIndex : file.GetPortIndex())
    {
    }
    int GetPort() const override { return port_; }
    int GetPortIndex() const override { return index_; }

private:
    int port_;
    int index_;
};

// Faults the link reports go to the error output.
class CtlReport final : public ILinkReport {
public:
    explicit CtlReport(QTextStream& err)
        : err_(err)
    {
    }
    void ReportError(const QString& text) override { err_ << OneLine(text) << '\n'; }

private:
    QTextStream& err_;
};

// A record that does not reach the file is a failure of its own: a production line must not
// lose the line of a device silently.
int LogRecord(CtlLog& log, const CtlLog::Record& record, QTextStream& err, int code)
{
    if (log.Append(record))
        return code;
    err << QCoreApplication::translate(
               "Qxctl", "Die Protokollzeile kann nicht in \"%1\" geschrieben werden (Ergebnis: %2)")
               .arg(log.Path(), record.result)
        << '\n';
    // Replaces the command's code even when the command failed too; the message above carries
    // record.result, so the outcome is still told. FinishTrace decides the other way and keeps a
    // failing code.
    return kCtlFileError;
}

// A command that changes the device leaves a line with the identity it had before and after.
int RunLogged(CtlLog::Record& record, DeviceAccess& device, CtlLog& log, QTextStream& err,
              const std::function<int()>& run)
{
    // Without an answer the fields are left unset and the command runs all the same: a missing
    // identity is no reason to refuse it.
    if (const auto before = device.ReadIdentity()) {
        record.serial = before->serial;
        record.programBefore = before->program;
    }
    const int code = run();
    if (const auto after = device.ReadIdentity()) {
        // Overwrites the number read before, because the command may have changed it: with 100
        // before and 200 written, the line carries 200. If the device does not answer now, the
        // number from before stays.
        record.serial = after->serial;
        record.programAfter = after->program;
    }
    record.result = code == kCtlOk ? QStringLiteral("ok")
                                   : QCoreApplication::translate("Qxctl", "Fehler: ") + device.Error();
    return LogRecord(log, record, err, code);
}

// The port under the link and where it came from, for a command that looks at it.
struct CtlPort {
    qx::IPortIO* port = nullptr;
    qx::IPerformanceCounter* counter = nullptr;
    QString library;
    QString path;
};

int RunCommand(const CtlCommandLine& line, std::any& arguments, DeviceAccess& device, CtlLog& log,
               QTextStream& out, QTextStream& err, bool errIsTerminal, const CtlPort& port)
{
    // ReadLine has already ended the run for an empty or unknown name, so command is not null
    // here.
    const CtlCommand& command = *line.command;
    CtlContext context{device,    out,          err,          line.options.json, errIsTerminal,
                       port.port, port.counter, port.library, port.path};
    CtlLog::Record record;
    record.command = line.Text();
    // Commands with needsDevice false go on without this check. The comma expression prints the
    // text and then yields the code; a device found absent here leaves no log line.
    if (command.needsDevice && !device.Present())
        return context.err << device.Error() << '\n', kCtlDeviceFailure;
    switch (command.logging) {
    case CtlLogging::Own: {
        // The command fills record itself, as CmdTransfer does, which spares the two extra
        // identity reads of RunLogged.
        const int code = command.run(context, arguments, record);
        return LogRecord(log, record, err, code);
    }
    case CtlLogging::Around:
        // Without an open log the command runs bare: the identity reads before and after would
        // serve no record.
        if (log.IsOpen())
            return RunLogged(record, device, log, err,
                             [&] { return command.run(context, arguments, record); });
        break;
    case CtlLogging::None: break;
    }
    return command.run(context, arguments, record);
}

} // namespace

namespace {

// The type that C++ lets a signal handler write while the main flow reads it; volatile makes each
// poll read it afresh.
volatile std::sig_atomic_t stopRequested = 0;

} // namespace

void RequestStop()
{
    // Does nothing but set the flag, which keeps it fit for a signal handler. The running command
    // notices at its next poll, for example within about 100 ms while ReadInputLine waits for an
    // answer.
    stopRequested = 1;
}

bool StopRequested()
{
    return stopRequested != 0;
}

void ResetStopRequest()
{
    stopRequested = 0;
}

namespace {

int CannotOpen(QTextStream& err, const QString& path)
{
    const bool special = qx::PlaceOf(NativePath(path)) == qx::FilePlace::Other;
    err << (special ? NotRegularText(path) : CannotWriteText(path)) << '\n';
    return kCtlFileError;
}

QString TraceHeldText(const QString& path)
{
    return QCoreApplication::translate("Qxctl", "Die Spurdatei \"%1\" wird gerade von einem anderen Programm "
                                                "geschrieben; sie bleibt, wie sie ist.")
        .arg(path);
}

// Reads the line and the command's own arguments, before anything is opened. Gives the exit
// code where the run ends here (help, version, a usage error), else nothing.
std::optional<int> ReadLine(const QStringList& args, const CtlEnvironment& environment, QTextStream& out,
                            QTextStream& err, std::optional<CtlCommandLine>& line, std::any& arguments)
{
    QString error;
    line = ParseCommandLine(args, error);
    if (!line) {
        err << error << '\n';
        return kCtlUsage;
    }
    const CtlOptions& options = line->options;
    // Asked before the command name is looked at, so --help works without a command and wins over
    // --version and over an unknown command.
    if (options.help) {
        out << QCoreApplication::translate("Qxctl", kHelp);
        return kCtlOk;
    }
    if (options.version) {
        out << QStringLiteral("qxctl %1\n").arg(QString::fromLatin1(QX_VERSION));
        return kCtlOk;
    }
    if (line->name.isEmpty())
        return err << QCoreApplication::translate("Qxctl",
                                                  "Kein Befehl angegeben (qxctl --help zeigt die Befehle)")
                   << '\n',
               kCtlUsage;
    // The parser leaves command null for a name it does not know and still returns a line, so the
    // refusal happens here.
    if (!line->command)
        return err << QCoreApplication::translate("Qxctl", "Unbekannter Befehl \"%1\"").arg(line->name)
                   << '\n',
               kCtlUsage;
    line->call.yes = options.yes;
    // Only the address is stored, so environment has to outlive the call; the caller of RunQxctl
    // holds it for the whole run.
    line->call.environment = &environment;
    // parse puts its result into arguments in a type that just the command's own parse and run
    // need to agree on; RunCommand passes it through unread. Refusals made here come before the
    // port is opened, so a bad argument leaves the device untouched.
    if (const int code = line->command->parse(line->call, arguments, error); code != kCtlOk)
        return err << error << '\n', code;
    return std::nullopt;
}

// The port the run talks through: the environment's, else the library the options choose.
struct OpenedPort {
    // Owns the loaded library and stays null when the environment supplies the port; port then
    // points at an object owned elsewhere.
    std::unique_ptr<qx::PortIOLibrary> library;
    qx::IPortIO* port = nullptr;
    QString name; // the library as requested
};

// Gives the exit code where no library can be loaded, else nothing.
std::optional<int> OpenPort(const CtlCommandLine& line, const CtlEnvironment& environment, QTextStream& out,
                            QTextStream& err, OpenedPort& opened)
{
    opened.port = environment.port;
    // As in qxtool: the option, else QX_PORTIO, else the parallel-port library; with raised
    // privileges only an installed library by name.
    const qx::PortIOResolution choice = qx::ResolvePortIOLibrary(line.options.portio.toStdString());
    // Set even when the environment brings its own port, because CtlPort hands the requested name
    // to the command.
    opened.name = QString::fromStdString(choice.request);
    if (opened.port)
        return std::nullopt;
    std::string loadError;
    if (!choice.notice.empty())
        err << QString::fromStdString(choice.notice) << '\n';
    opened.library = qx::PortIOLibrary::Load(choice, loadError);
    if (!opened.library) {
        // The connection check turns the load failure into its own report on the output and
        // supplies the exit code; other commands put the text on the error output and end with 3.
        if (line.command->reportsPortProblems)
            return PrintCheckWithoutLibrary(out, line.options.json, opened.name,
                                            QString::fromStdString(loadError));
        err << QString::fromStdString(loadError) << '\n';
        return kCtlPortLibrary;
    }
    opened.port = opened.library.get();
    return std::nullopt;
}

// A port the library could not take ends every command but the connection check.
std::optional<int> RefusePortProblem(const CtlCommandLine& line, qx::IPortIO& port, QTextStream& err)
{
    const std::string problem = port.LastError();
    if (problem.empty() || line.command->reportsPortProblems)
        return std::nullopt;
    err << qx::PortProblemText(port.SelectResult(), problem) << '\n';
    // LastError decides whether there is a problem; SelectResult only sorts it: -EBUSY gives 5 for
    // a port in use, other values give 1.
    return port.SelectResult() == -EBUSY ? kCtlPortInUse : kCtlDeviceFailure;
}

// Opens the record and the trace the options ask for. Only a run that holds the port touches
// its files: a second run refused as busy must not cut the trace the first one is writing.
std::optional<int> OpenRecords(const CtlOptions& options, CtlLog& log, qx::TraceFile& trace, QTextStream& err)
{
    // The log comes first: if it cannot be opened, the trace file has not been touched yet.
    if (!options.log.isEmpty() && !log.Open(options.log))
        return CannotOpen(err, options.log);
    if (!options.trace.isEmpty() && !trace.Start(options.trace)) {
        if (!trace.HeldByAnother())
            return CannotOpen(err, options.trace);
        err << TraceHeldText(options.trace) << '\n';
        return kCtlFileError;
    }
    return std::nullopt;
}

// The command's code, unless the trace could not be written whole.
int FinishTrace(qx::TraceFile& trace, const QString& path, int code, QTextStream& err)
{
    if (trace.Finish())
        return code;
    err << QCoreApplication::translate(
               "Qxctl", "Die Spurdatei \"%1\" ist unvollständig: nicht jede Zeile konnte geschrieben werden")
               .arg(path)
        << '\n';
    // A success turns into 4, since the trace asked for is not whole; a failure keeps its code, so
    // a 1 from the device stays 1 and is not hidden by the file error.
    return code == kCtlOk ? kCtlFileError : code;
}

int RunCommandLine(const QStringList& args, const CtlEnvironment& environment, QTextStream& out,
                   QTextStream& err)
{
    // A stop asked for during an earlier run in the same process does not carry over.
    stopRequested = 0;
    std::optional<CtlCommandLine> line;
    std::any arguments;
    if (const auto end = ReadLine(args, environment, out, err, line, arguments))
        return *end;
    // Declared ahead of device so that it is destroyed after it: the link holds a pointer to the
    // port, and unloading the library sooner would leave that pointer dangling.
    OpenedPort opened;
    if (const auto end = OpenPort(*line, environment, out, err, opened))
        return *end;

    qx::SteadyCounter steady;
    qx::IPerformanceCounter* counter = environment.counter ? environment.counter : &steady;
    TIni ini;
    if (!environment.settings)
        ini.LoadSettings();
    CtlSettings settings(environment.settings ? *environment.settings : ini, line->options.port);
    CtlReport report(err);
    LinkServices services;
    // LinkServices holds plain pointers, so port, counter, settings and report have to outlive
    // device, which their order of declaration ensures. The view, delayed store and live display
    // are not set here because DeviceAccess::Own fills them in.
    services.port = opened.port;
    services.counter = counter;
    services.settings = &settings;
    services.report = &report;
    DeviceAccess device(services);
    if (const auto end = RefusePortProblem(*line, *opened.port, err))
        return *end;

    CtlLog log;
    qx::TraceFile trace;
    if (const auto end = OpenRecords(line->options, log, trace, err))
        return *end;
    const CtlPort portInfo{opened.port, counter, opened.name,
                           opened.library ? QString::fromStdString(opened.library->Path()) : QString()};
    // A command refused for an absent device also returns through here, so its trace is finished
    // and checked like that of a completed run.
    const int code = RunCommand(*line, arguments, device, log, out, err,
                                environment.errorIsTerminal.value_or(isatty(STDERR_FILENO) == 1), portInfo);
    return FinishTrace(trace, line->options.trace, code, err);
}

} // namespace

int RunQxctl(const QStringList& args, const CtlEnvironment& environment, QTextStream& out, QTextStream& err)
{
    const int code = RunCommandLine(args, environment, out, err);
    // Checked last, once the command has written its output: results that did not arrive, on a
    // full disk for instance, turn a success into 4, while an earlier failure keeps its code.
    if (OutputWritten(out))
        return code;
    err << OutputLostText() << '\n';
    return code == kCtlOk ? kCtlFileError : code;
}
