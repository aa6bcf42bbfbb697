/*
 * Runs the service tests and dumps of a device and turns their outcome into text or JSON and an
 * exit code. The parsers settle the test, the dump kind and the target beforehand; the commands
 * then send their requests through the context's link. A long series gets a progress object that
 * draws the bar and also passes on a stop request. After such a series a link failure is looked at
 * first, then a stop, and only then the result itself.
 */
#include "qxctl/CtlService.h"

#include "platform/RegularFile.h"
#include "qxctl/CtlOutput.h"
#include "qxctl/Qxctl.h"
#include "service/DumpText.h"
#include "service/ServiceChecks.h"
#include "service/ServiceProgress.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

using Test = CtlTestArguments::Test;

struct TestName {
    const char* name;
    Test test;
};

// The words of the command line, compared exactly and with case. A new test needs a row here and a
// case in CmdTest, and the usage text in ParseTest lists the names separately.
constexpr TestName kTests[] = {
    {"memory", Test::Memory},          {"checksum", Test::Checksum},      {"length", Test::Length},
    {"tmp-compare", Test::TmpCompare}, {"prg-compare", Test::PrgCompare},
};

// Also used for a stop by the user, so an interrupted series ends with the same exit code as a
// failed link.
int Fail(CtlContext& context, const QString& text)
{
    context.err << text << '\n';
    return kCtlDeviceFailure;
}

// The bar of a long request series while the error output is a terminal, and Ctrl+C as the
// way to stop.
class CtlProgress final : public IServiceProgress {
public:
    // Without a terminal the bar gets a null stream and stays silent, but StopRequested still
    // works. total divides in Step and so must not be 0.
    CtlProgress(CtlContext& context, const QString& label, int total)
        : bar_(context.progress ? &context.err : nullptr, label + QLatin1Char(' '))
        , total_(total)
    {
    }

    // Counts its own calls and ignores the arguments. With a total of 300, step 1 draws 0 %, step
    // 2 draws nothing because the percentage is the same, and step 3 draws 1 %. Steps beyond the
    // total stay at 100.
    void Step(int, std::uint16_t) override
    {
        ++steps_;
        const int percent = std::min(100, steps_ * 100 / total_);
        if (!bar_.Drawn() || percent == shown_)
            return;
        shown_ = percent;
        bar_.Draw(percent, QStringLiteral("%1 %").arg(percent, 3));
    }
    // The leading :: reaches the global function; without it the method would call itself.
    bool StopRequested() override { return ::StopRequested(); }

private:
    CtlProgressBar bar_;
    int total_;
    int steps_ = 0;
    // No real percentage, so that the first step is drawn even at 0 %.
    int shown_ = -1;
};

QString StoppedText()
{
    return QCoreApplication::translate("CtlService", "Abgebrochen");
}

// Sends one request and prints its value with the text for it. The exit code depends on the value
// for the checksum alone; the other tests succeed once the link has answered.
int RunSingleValue(CtlContext& context, const QString& name, std::uint16_t code)
{
    const auto result = ServiceChecks::SingleValue(context.device.Link(), code);
    if (result.fehler)
        return Fail(context, ServiceChecks::LinkFailureText());
    const QString text = ServiceChecks::SingleValueText(code, result.value);
    if (context.json)
        PrintJson(context.out, {{QStringLiteral("test"), name},
                                {QStringLiteral("value"), result.value},
                                {QStringLiteral("text"), text}});
    else
        context.out << text << '\n';
    // The device's checksum is 0 while the flash holds what was written.
    return code == ServiceChecks::kFnFlashChecksum && result.value != 0 ? kCtlDeviceFailure : kCtlOk;
}

int RunCompare(CtlContext& context, const QString& name, Test test)
{
    const bool tmp = test == Test::TmpCompare;
    ServiceChecks::CompareResult result;
    {
        // The temporary range counts one step more than its end divided by the step, so a block
        // starting at kFlashTempEnd itself is in the total; the program range ends before
        // kFlashProgramEnd.
        const int blocks = (tmp ? ServiceChecks::kFlashTempEnd + ServiceChecks::kCompareStep
                                : ServiceChecks::kFlashProgramEnd) /
                           ServiceChecks::kCompareStep;
        // Lives only in this block: its destructor leaves the bar's line before a failure or
        // closing text is written.
        CtlProgress progress(context, QCoreApplication::translate("CtlService", "Vergleich"), blocks);
        result = tmp ? ServiceChecks::CompareFlashTmp(context.device.Link(), progress)
                     : ServiceChecks::CompareFlashProgram(context.device.Link(), progress);
    }
    // A failed or stopped run compared just part of the blocks, so its result must not reach the
    // closing text or Equal().
    if (result.fehler)
        return Fail(context, ServiceChecks::LinkFailureText());
    if (result.stopped)
        return Fail(context, StoppedText());
    const QString text =
        tmp ? ServiceChecks::FlashTmpClosingText(result) : ServiceChecks::FlashProgramClosingText(result);
    if (context.json)
        PrintJson(context.out, {{QStringLiteral("test"), name},
                                {QStringLiteral("address"), result.address},
                                {QStringLiteral("reply"), result.reply},
                                {QStringLiteral("equal"), result.Equal()},
                                {QStringLiteral("text"), text}});
    else
        context.out << text << '\n';
    // A differing block is a fault of the device's memories, whatever the closing text says.
    return result.Equal() ? kCtlOk : kCtlDeviceFailure;
}

// Tells a place held by something other than a regular file from other write failures; both give
// the file error code.
int CannotWrite(CtlContext& context, const QString& path, qx::WriteOutcome outcome)
{
    context.err << (outcome == qx::WriteOutcome::NotRegular ? NotRegularText(path) : CannotWriteText(path))
                << '\n';
    return kCtlFileError;
}

// Checks the target without writing the dump, and reports a refusal itself, so the caller merely
// returns the code.
int CheckPlace(CtlContext& context, const QString& path)
{
    const qx::WriteOutcome place = qx::CheckWritePlace(NativePath(path));
    return place == qx::WriteOutcome::Ok ? kCtlOk : CannotWrite(context, path, place);
}

} // namespace

int ParseTest(const CtlCall& call, CtlTestArguments& arguments, QString& error)
{
    if (call.operands.size() == 1) {
        for (const TestName& t : kTests) {
            if (call.operands[0] == QLatin1String(t.name)) {
                arguments.test = t.test;
                // The word as typed is kept for the "test" field of the JSON output.
                arguments.name = call.operands[0];
                return kCtlOk;
            }
        }
    }
    error = QCoreApplication::translate(
        "CtlService",
        "test erwartet genau einen Test: memory, checksum, length, tmp-compare oder prg-compare");
    return kCtlUsage;
}

int ParseDump(const CtlCall& call, CtlDumpArguments& arguments, QString& error)
{
    std::optional<QString> file;
    if (!SingleOptionValue(call, QStringLiteral("-o"), file)) {
        error = QCoreApplication::translate("CtlService", "dump: -o braucht genau eine Datei");
        return kCtlUsage;
    }
    // No operand or several of them leave kind empty, which then fails the comparison below and
    // gives the same usage error as an unknown word.
    const QString kind = call.operands.size() == 1 ? call.operands[0] : QString();
    if (kind != QLatin1String("flash") && kind != QLatin1String("memory")) {
        error = QCoreApplication::translate("CtlService",
                                            "dump erwartet flash oder memory, dazu höchstens -o DATEI");
        return kCtlUsage;
    }
    arguments.kind = kind;
    // Without -o the name is empty, which CmdDump takes as the output stream.
    arguments.file = file.value_or(QString());
    arguments.command = kind == QLatin1String("flash") ? DumpText::kFlashDump : DumpText::kMemoryDump;
    return kCtlOk;
}

int CmdTest(CtlContext& context, const CtlTestArguments& arguments)
{
    switch (arguments.test) {
    case Test::Memory: return RunSingleValue(context, arguments.name, ServiceChecks::kFnMemoryTest);
    case Test::Checksum: return RunSingleValue(context, arguments.name, ServiceChecks::kFnFlashChecksum);
    case Test::Length: return RunSingleValue(context, arguments.name, ServiceChecks::kFnProgramLength);
    // Both comparisons come here. RunCompare treats whatever is not TmpCompare as the program
    // comparison, so a new Test value without its own case would run that one.
    default: return RunCompare(context, arguments.name, arguments.test);
    }
}

int CmdDump(CtlContext& context, const CtlDumpArguments& dump)
{
    // The place is checked first, so one that cannot be written is told before the long
    // dump; nothing reaches it unless the dump is complete.
    if (!dump.file.isEmpty()) {
        if (const int code = CheckPlace(context, dump.file); code != kCtlOk)
            return code;
    }
    DumpText::Result result;
    {
        // The total is DumpText's fixed number of requests, the same for flash and memory. The
        // bar's line is ended at the close of this block, before any message or dump text.
        CtlProgress progress(context, QCoreApplication::translate("CtlService", "Dump"), DumpText::kRequests);
        result = DumpText::Run(context.device.Link(), dump.command, progress);
    }
    if (result.fehler)
        return Fail(context, ServiceChecks::LinkFailureText());
    if (result.stopped)
        return Fail(context, StoppedText());
    const QByteArray text = DumpText::FileText(result.lines);
    if (dump.file.isEmpty()) {
        // Here "lines" is the array of the dump's lines; with a file, further down, it is their
        // number.
        if (context.json)
            PrintJson(context.out, {{QStringLiteral("dump"), dump.kind},
                                    {QStringLiteral("lines"), QJsonArray::fromStringList(result.lines)}});
        else
            context.out << QString::fromUtf8(text);
        return kCtlOk;
    }
    // The view borrows the bytes of text, which lives until the function returns. The outcome is
    // checked again, since the place may have changed during the dump.
    if (const auto written = qx::WriteAtomically(
            NativePath(dump.file), std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
        written != qx::WriteOutcome::Ok)
        return CannotWrite(context, dump.file, written);
    if (context.json)
        PrintJson(context.out, {{QStringLiteral("dump"), dump.kind},
                                {QStringLiteral("file"), dump.file},
                                {QStringLiteral("lines"), result.lines.size()}});
    return kCtlOk;
}
