#include "qxctl/CtlTransfer.h"

#include "qxctl/CtlOutput.h"
#include "qxctl/Qxctl.h"
#include "service/PrgTransfer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>

#include <cerrno>
#include <optional>
#include <poll.h>
#include <unistd.h>

namespace {

constexpr int kMaxRepeatsWithYes = 2;

// The path as given when it names a file ("x.dsp.dsp" is not "x.dsp"); else the path cut
// after ".dsp" in any case; otherwise the file behind the upper-cased path, found ignoring
// case, as the window opens it.
std::string FileToOpen(const QString& given, const std::string& upper)
{
    if (QFileInfo(given).isFile())
        return given.toStdString();
    const qsizetype at = given.indexOf(QLatin1String(".dsp"), 0, Qt::CaseInsensitive);
    const QString cut = given.left(at + 4);
    if (QFileInfo(cut).isFile())
        return cut.toStdString();
    return PrgFile::FindIgnoringCase(upper);
}

// The window's check of a program file; false with its German text (and the reason) in error.
bool CheckProgramFile(CtlTransferJob& job, QString& error)
{
    const std::string upper = PrgFile::PrgFileName(job.path.toStdString());
    if (upper.empty()) {
        error =
            QCoreApplication::translate("CtlTransfer", "Der Programmname \"%1\" ist ungültig").arg(job.path);
        return false;
    }
    job.checkedPath = QString::fromStdString(upper);
    std::size_t loaded = 0;
    PrgFile::Verdict verdict = PrgFile::LoadBlocks(FileToOpen(job.path, upper), job.buffer, loaded);
    if (verdict == PrgFile::Verdict::Ok)
        verdict = PrgFile::CheckHeader(job.buffer, loaded, job.header);
    if (verdict == PrgFile::Verdict::Ok)
        return true;
    error =
        QCoreApplication::translate("CtlTransfer", "Das Programm \"%1\" hat ein falsches Datenformat (%2)")
            .arg(job.checkedPath, QCoreApplication::translate("PrgFile", PrgFile::VerdictText(verdict)));
    return false;
}

// One line typed on the input; nothing at its end or on Ctrl+C. The input is watched rather
// than read blocking, so that Ctrl+C ends a question at once.
std::optional<QString> ReadInputLine()
{
    constexpr int kWatchMs = 100;
    QByteArray line;
    while (!StopRequested()) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        const int ready = poll(&input, 1, kWatchMs);
        if (ready == 0 || (ready < 0 && errno == EINTR))
            continue;
        char c = 0;
        if (ready < 0 || read(STDIN_FILENO, &c, 1) != 1)
            break;
        if (c == '\n')
            return QString::fromLocal8Bit(line);
        line += c;
    }
    if (line.isEmpty())
        return std::nullopt;
    return QString::fromLocal8Bit(line);
}

// The transfer's user on a terminal: questions on the error output answered by J/N lines,
// results on the output (information) or the error output (failures), a progress bar and
// the status texts on the error output when it is a terminal.
class TerminalUser final : public PrgTransfer::IUser {
public:
    TerminalUser(CtlContext& context, const CtlTransferJob& job)
        : context_(context)
        , job_(job)
        , bar_(job.progressBar ? &context.err : nullptr, QString())
    {
    }

    // A question after a failure is the failure's text should the answer be no. --yes
    // repeats a failed step a few times only, so that a device that never answers cannot
    // keep the command running.
    bool Ask(const QString& text, PrgTransfer::Kind kind) override
    {
        EndBar();
        QString prompt = QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        const QString choices = QCoreApplication::translate("CtlTransfer", "(J/N)");
        if (!prompt.endsWith(choices))
            prompt += QLatin1Char(' ') + choices;
        if (kind == PrgTransfer::Kind::Error)
            failure_ = OneLine(text);
        if (job_.yes) {
            if (kind != PrgTransfer::Kind::Error)
                return !::StopRequested();
            const bool yes = repeats_ < kMaxRepeatsWithYes && !::StopRequested();
            repeats_ += yes ? 1 : 0;
            context_.err << prompt << ' '
                         << (yes ? QCoreApplication::translate("CtlTransfer", "J (--yes)")
                                 : QCoreApplication::translate("CtlTransfer",
                                                               "N (--yes: genug Wiederholungen)"))
                         << '\n';
            context_.err.flush();
            return yes;
        }
        while (!::StopRequested()) {
            context_.err << prompt << ' ';
            context_.err.flush();
            const std::optional<QString> answer = NextAnswer();
            if (!answer)
                break; // no more input: no
            const QString a = answer->trimmed();
            // J as in German, Y as the English question offers; both mean yes in either language.
            if (a == QLatin1String("j") || a == QLatin1String("J") || a == QLatin1String("y") ||
                a == QLatin1String("Y"))
                return true;
            if (a == QLatin1String("n") || a == QLatin1String("N"))
                return false;
        }
        context_.err << '\n';
        context_.err.flush();
        return false;
    }

    void Tell(const QString& text, PrgTransfer::Kind kind) override
    {
        EndBar();
        messages_.append(OneLine(text));
        if (kind == PrgTransfer::Kind::Information) {
            // With --json the output carries the result object alone.
            QTextStream& stream = context_.json ? context_.err : context_.out;
            stream << OneLine(text) << '\n';
            stream.flush();
            return;
        }
        failure_ = OneLine(text);
        context_.err << failure_ << '\n';
        context_.err.flush();
    }

    void Beep() override {}

    void Status(const QString& text) override
    {
        if (!bar_.Drawn())
            return;
        EndBar();
        context_.err << text << '\n';
        context_.err.flush();
    }

    void ClearStatus() override { EndBar(); }

    void ProgressInit(int) override
    {
        EndBar();
        shownPercent_ = -1;
    }

    // Redrawn when the percentage or the error count changes: a few hundred lines, not one
    // per word.
    void Progress(int sent, int total, int errors) override
    {
        if (!bar_.Drawn() || total <= 0)
            return;
        const int percent = static_cast<int>(100LL * sent / total);
        if (percent == shownPercent_ && errors == shownErrors_ && sent != total)
            return;
        shownPercent_ = percent;
        shownErrors_ = errors;
        bar_.Draw(percent, QCoreApplication::translate("CtlTransfer", "%1/%2 Wörter %3 % <%4>")
                               .arg(sent / 2)
                               .arg(total / 2)
                               .arg(percent, 3)
                               .arg(errors));
    }

    bool StopRequested() override { return ::StopRequested(); }
    // A Ctrl+C from before the words still counts: the command was asked to end.
    void ClearStopRequest() override {}
    void ShowProgramVersion(int) override {}
    void ConnectionCleared() override {}

    const QString& Failure() const { return failure_; }
    const QStringList& Messages() const { return messages_; }

private:
    std::optional<QString> NextAnswer()
    {
        if (!job_.answers)
            return ReadInputLine();
        const QString line = job_.answers->readLine();
        return line.isNull() ? std::nullopt : std::optional<QString>(line);
    }

    void EndBar() { bar_.End(); }

    CtlContext& context_;
    const CtlTransferJob& job_;
    CtlProgressBar bar_;
    int repeats_ = 0;
    int shownPercent_ = -1;
    int shownErrors_ = 0;
    QString failure_;
    QStringList messages_;
};

QJsonValue Version(const std::optional<int>& version)
{
    return version ? QJsonValue(*version) : QJsonValue();
}

QString ResultName(PrgTransfer::Outcome outcome)
{
    switch (outcome) {
    case PrgTransfer::Outcome::Flashed: return QStringLiteral("ok");
    case PrgTransfer::Outcome::Aborted: return QStringLiteral("aborted");
    default: return QStringLiteral("failed");
    }
}

// Serial number and program version as the device tells them now; what it does not tell stays
// as it was.
std::optional<DeviceAccess::Identity> ReadIdentityInto(DeviceAccess& device, CtlLog::Record& record,
                                                       std::optional<int>& program)
{
    const auto identity = device.ReadIdentity();
    if (identity) {
        record.serial = identity->serial;
        program = identity->program;
    }
    return identity;
}

// The transfer's arguments, the terminal and the program file, for flash or primary.
int PrepareTransfer(const CtlCall& call, bool primary, CtlTransferJob& job, QString& error)
{
    const QString& command = call.command;
    const CtlEnvironment& environment = *call.environment;
    if (call.operands.size() != 1) {
        error = QCoreApplication::translate("CtlTransfer", "%1 erwartet genau eine Programmdatei (*.dsp)")
                    .arg(command);
        return kCtlUsage;
    }
    const bool inputIsTerminal = environment.inputIsTerminal.value_or(isatty(STDIN_FILENO) == 1);
    if (!call.yes && !inputIsTerminal) {
        error = QCoreApplication::translate("CtlTransfer",
                                            "%1 stellt Fragen (J/N), doch die Eingabe ist kein Terminal: "
                                            "mit --yes werden alle Fragen mit Ja beantwortet")
                    .arg(command);
        return kCtlUsage;
    }
    job.primary = primary;
    job.path = call.operands[0];
    job.yes = call.yes;
    job.progressBar = environment.errorIsTerminal.value_or(isatty(STDERR_FILENO) == 1);
    job.answers = environment.answers;
    return CheckProgramFile(job, error) ? kCtlOk : kCtlFileError;
}

} // namespace

int PrepareFlash(const CtlCall& call, CtlTransferJob& job, QString& error)
{
    return PrepareTransfer(call, false, job, error);
}

int PreparePrimary(const CtlCall& call, CtlTransferJob& job, QString& error)
{
    return PrepareTransfer(call, true, job, error);
}

int CmdTransfer(CtlContext& context, CtlTransferJob& job, CtlLog::Record& record)
{
    DeviceAccess& device = context.device;
    // The primary initialisation is for a device whose program does not run: it is not asked
    // to answer first.
    if (!job.primary && !device.Present()) {
        record.result = QCoreApplication::translate("CtlTransfer", "Fehler: ") + device.Error();
        return DeviceFailure(context);
    }
    const auto before = ReadIdentityInto(device, record, record.programBefore);

    TerminalUser user(context, job);
    PrgTransfer::Engine engine(device.Link(), user, job.buffer, job.header);
    if (before)
        engine.SetVersionBefore(static_cast<std::uint16_t>(before->module << 8 | (before->program & 0xFF)));
    {
        TSendReceive::Operation operation(device.Link());
        if (job.primary)
            engine.PrimaryInit();
        else
            engine.PrgCodeToQX();
    }
    PrgTransfer::Outcome outcome = engine.Result();
    QString failure = user.Failure();
    if (outcome == PrgTransfer::Outcome::Aborted)
        failure = QCoreApplication::translate("CtlTransfer", "Flashprogrammierung abgebrochen");
    if (outcome != PrgTransfer::Outcome::Flashed && failure.isEmpty()) {
        // The restart left a device that no longer answers; the window says nothing then.
        failure = NotConnectedText();
        context.err << failure << '\n';
    }
    // The version the transfer read after the restart is the one asked for; the device is
    // asked again only when the transfer did not read it or the serial number is still unknown.
    if (engine.VersionRead() && record.serial)
        record.programAfter = engine.VersionQX & 0xFF;
    else
        ReadIdentityInto(device, record, record.programAfter);
    record.result = outcome == PrgTransfer::Outcome::Flashed
                        ? QStringLiteral("ok")
                        : QCoreApplication::translate("CtlTransfer", "Fehler: ") + failure;
    if (context.json) {
        PrintJson(context.out, {{QStringLiteral("command"),
                                 job.primary ? QStringLiteral("primary") : QStringLiteral("flash")},
                                {QStringLiteral("file"), job.path},
                                {QStringLiteral("words"), job.header.GesLen},
                                {QStringLiteral("checksum"), job.header.PrgSumme},
                                {QStringLiteral("program_before"), Version(record.programBefore)},
                                {QStringLiteral("program_after"), Version(record.programAfter)},
                                {QStringLiteral("result"), ResultName(outcome)},
                                {QStringLiteral("messages"), QJsonArray::fromStringList(user.Messages())}});
    }
    return outcome == PrgTransfer::Outcome::Flashed ? kCtlOk : kCtlDeviceFailure;
}
