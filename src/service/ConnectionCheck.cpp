/*
 * Checks a parallel-port link from the port library to the device and turns the results into
 * report lines, which Text lays out for reading and Json turns into objects. Check takes the
 * library first, because a busy finding there decides whether the device is tried at all, then the
 * device, then the machine's wake-up latency. Findings pass through Add, which words and stores
 * them and notes a busy port. The outcome is worked out last, from the flags gathered on the way
 * and the port's select result.
 */
#include "service/ConnectionCheck.h"

#include "link/QXSendReceiveUtil.h"
#include "platform/IdleWait.h"
#include "platform/PortIO.h"
#include "protocol/PortLines.h"
#include "protocol/QXProtocol.h"
#include "service/ServiceProgress.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace ConnectionCheck {

namespace {

using PortFindings::Facts;
using PortFindings::Finding;
using PortFindings::State;

// A half clock of the wire; a wake-up later than this stretches a bit (TSendReceive's
// PerformanceDelay waits at least 101 us).
constexpr std::int64_t kHalfClockUs = 101;
// The sleeps measured for the wake-up latency: about 50 ms in all.
constexpr int kLatencySamples = 256;
// In nanoseconds; Machine converts it to ticks of the counter.
constexpr std::int64_t kLatencySleepNs = 200'000;

// Codes by which a library says that another program holds the port.
bool IsBusy(const std::string& code)
{
    return code == "claim-busy" || code == "claim-lp" || code == "sim-busy";
}

// Serves a single run: Run moves the report out. The subject is held by reference and must outlive
// the object.
class Check {
public:
    explicit Check(const Subject& subject)
        : s_(subject)
    {
    }

    Report Run()
    {
        Library();
        // Library has to run before this, since its findings may set busy_; a port held by another
        // program is then left alone.
        const bool usable = s_.port->SelectResult() == 0 && !busy_;
        if (usable)
            Device();
        else
            DeviceUnchecked();
        Machine();
        // Busy outranks the device's answer, whether it came from a finding or from the select
        // result.
        report_.outcome = busy_ || s_.port->SelectResult() == -EBUSY ? Outcome::Busy
                          : answers_                                 ? Outcome::Answers
                                                                     : Outcome::NoAnswer;
        return std::move(report_);
    }

private:
    void Add(const Finding& finding)
    {
        const qx::WordedFinding worded = qx::WordFinding(finding);
        // The remedy is kept for problems only, so Text and Json show none for the other states.
        report_.lines.push_back({worded.section, finding.state, finding.code, finding.facts, worded.text,
                                 finding.state == State::Problem ? worded.fix : QString()});
        if (finding.state == State::Problem && IsBusy(finding.code))
            busy_ = true;
    }

    void Add(std::string code, State state, Facts facts)
    {
        Add(Finding{std::move(code), state, std::move(facts)});
    }

    std::string Base() const
    {
        // Room for "0x", four digits and the terminator: 0x378 becomes "0x0378".
        char text[8];
        std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(s_.base));
        return text;
    }

    // The library's own knowledge, as it words none of it itself.
    void Library()
    {
        Add("library", State::Ok,
            {{"name", s_.libraryName.toStdString()},
             {"path", s_.libraryPath.isEmpty()
                          ? QCoreApplication::translate("ConnectionCheck", "im Programm").toStdString()
                          : s_.libraryPath.toStdString()}});
        // A library without a diagnosis gets one unchecked line, which is not a problem and does
        // not stop the device check.
        const auto diagnosis = s_.port->Diagnose(s_.base);
        if (!diagnosis) {
            Add("library-silent", State::Unchecked, {});
            return;
        }
        for (const Finding& finding : qx::ParseFindings(*diagnosis))
            Add(finding);
    }

    void DeviceUnchecked()
    {
        Add("presence-unchecked", State::Unchecked, {});
        Add("version-unchecked", State::Unchecked, {});
        Add("exchanges-unchecked", State::Unchecked, {});
    }

    void Device()
    {
        TSendReceive& link = *s_.link;
        if (!link.QxKling()) {
            // With no presence answer, the busy line tells the two causes apart: set means the
            // device has no operating voltage, clear means nothing answered.
            const bool noVoltage = (s_.port->Inp32(link.StatusAddress()) & PortLines::kBusy) != 0;
            Add(noVoltage ? "presence-novoltage" : "presence-none", State::Problem, {{"base", Base()}});
            Add("version-unchecked", State::Unchecked, {});
            Add("exchanges-unchecked", State::Unchecked, {});
            return;
        }
        Add("presence", State::Ok, {{"base", Base()}});
        // The exchanges are counted first, so that the version read's frames do not absorb a
        // fault the counts should show; the report lists the version first all the same.
        const Finding exchanges = Exchanges(link);
        Version(link);
        Add(exchanges);
        // A version read that succeeded does not count as an answer when every counted exchange
        // failed.
        if (allFailed_)
            answers_ = false;
    }

    // The version read of the window: program and module, then the serial number's registers.
    void Version(TSendReceive& link)
    {
        // The flag is handed to each read in turn, and the first failure skips the remaining ones,
        // so a serial number is reported only when both halves were read.
        bool fehler = false;
        const std::uint16_t version = link.QX_Function(QXProtocol::kFnVersion, 0, fehler);
        std::int32_t low = 0;
        std::int32_t high = 0;
        if (!fehler)
            low = link.ReadReg(QXProtocol::kSerialLow.poti, QXProtocol::kSerialLow.reg, fehler);
        if (!fehler)
            high = link.ReadReg(QXProtocol::kSerialHigh.poti, QXProtocol::kSerialHigh.reg, fehler);
        if (fehler) {
            Add("version-failed", State::Problem, {});
            return;
        }
        answers_ = true;
        // Seven bits come from each register: low 5 and high 2 give 5 + 2 * 128 = 261. In the
        // version word, 0x0312 means module 3 and program 18.
        const int serial = QXProtocol::SerialOf(low, high);
        Add("version", State::Ok,
            {{"program", std::to_string(version & 0xFF)},
             {"module", std::to_string(version >> 8)},
             {"serial", std::to_string(serial)}});
    }

    // Repeats the version request and judges the link by its own counters rather than by the
    // replies. The counters are reset first, so frames sent earlier do not show in the result.
    Finding Exchanges(TSendReceive& link)
    {
        link.ResetCounts();
        int done = 0;
        for (; done < s_.exchanges; ++done) {
            // A stop ends the loop early; done then holds the exchanges really made, and that
            // number is what the report gives.
            if (s_.progress && s_.progress->StopRequested())
                break;
            bool fehler = false;
            const std::uint16_t reply = link.QX_Function(QXProtocol::kFnVersion, 0, fehler);
            if (s_.progress)
                s_.progress->Step(done + 1, reply);
        }
        const auto& counts = link.Counts();
        // A retry or resync makes this a problem even if every exchange succeeded in the end.
        const bool clean = counts.failed == 0 && counts.retries == 0 && counts.resyncs == 0;
        allFailed_ = done > 0 && counts.failed == done;
        return {clean ? "exchanges" : "exchanges-errors",
                clean ? State::Ok : State::Problem,
                {{"count", std::to_string(done)},
                 {"failed", std::to_string(counts.failed)},
                 {"retries", std::to_string(counts.retries)},
                 {"resyncs", std::to_string(counts.resyncs)}}};
    }

    // Rounds up to whole microseconds, so a latency is not understated: 60,250 ns gives 61.
    static std::string Micros(std::int64_t ns) { return std::to_string((ns + 999) / 1000); }

    // Sleeps as the live poll does and takes how late each wake-up came.
    void Machine()
    {
        qx::IdleWait wait(*s_.counter);
        wait.AllowLateness(std::int64_t{1} << 60);
        std::int64_t now = s_.counter->Counter();
        for (int i = 0; i < kLatencySamples; ++i) {
            std::int64_t frequency = 0;
            // A counter of 10 MHz gives 200,000 * 10,000,000 / 1,000,000,000 = 2000 ticks. Without
            // a usable frequency the ticks are taken as nanoseconds.
            const std::int64_t step = s_.counter->Frequency(frequency) && frequency > 0
                                          ? kLatencySleepNs * frequency / 1'000'000'000
                                          : kLatencySleepNs;
            now = wait.Until(now, now + step, qx::WaitPolicy::Frugal);
            // Each sleep starts from a fresh reading, so a late wake-up does not shorten the next
            // one.
            now = s_.counter->Counter();
        }
        const qx::WakeLatency& latency = wait.Latency();
        if (latency.Samples() == 0) {
            Add("latency-unchecked", State::Unchecked, {});
            return;
        }
        // With 256 samples the nearest rank for 999 per mille is 256, so this is the slowest
        // wake-up, rounded up to its bucket.
        const std::int64_t p999 = latency.Percentile(999);
        // What remains of a half clock after the slowest wake-up: 101,000 - 60,250 = 40,750 ns,
        // reported as 40 because the division rounds down. Nothing left, or less, is a problem.
        const std::int64_t leftNs = kHalfClockUs * 1000 - p999;
        Facts facts{{"p50", Micros(latency.Percentile(500))},
                    {"p99", Micros(latency.Percentile(990))},
                    {"p999", Micros(p999)},
                    {"half", std::to_string(kHalfClockUs)}};
        if (leftNs > 0) {
            facts.emplace_back("left", std::to_string(leftNs / 1000));
            Add("latency", State::Ok, std::move(facts));
        } else {
            Add("latency-high", State::Problem, std::move(facts));
        }
    }

    const Subject& s_;
    Report report_;
    bool busy_ = false;
    bool answers_ = false;
    bool allFailed_ = false;
};

} // namespace

Report Run(const Subject& subject)
{
    return Check(subject).Run();
}

QString StateText(State state)
{
    switch (state) {
    case State::Ok: return QCoreApplication::translate("ConnectionCheck", "ok");
    case State::Problem: return QCoreApplication::translate("ConnectionCheck", "Problem");
    case State::Unchecked: return QCoreApplication::translate("ConnectionCheck", "nicht geprüft");
    }
    return {};
}

namespace {

// A text broken at blanks into lines of at most `width` characters (a longer word stands
// alone), so a report reads in a terminal and a small window without scrolling.
QStringList Wrapped(const QString& text, int width)
{
    // The 1 in the test below counts the joining blank. At width 10, "aa bbbb cccc" breaks before
    // "cccc", since 7 + 1 + 4 = 12. Runs of blanks shrink to one.
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // An empty text still yields one empty line, so that Text prints its state.
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    return lines;
}

constexpr int kTextWidth = 88;

} // namespace

QString Text(const Report& report)
{
    // The widest state word sets the column, in either language.
    int width = 0;
    for (const State state : {State::Ok, State::Problem, State::Unchecked})
        width = std::max(width, static_cast<int>(StateText(state).size()));
    QString text;
    bool first = true;
    qx::CheckSection section{};
    for (const Line& line : report.lines) {
        // The flag is needed because the initial section value may equal that of the first line. A
        // title appears at each change of section, so lines of one section must be adjacent to
        // share it.
        if (first || line.section != section) {
            text += (first ? QString() : QStringLiteral("\n")) + qx::SectionTitle(line.section) +
                    QLatin1Char('\n');
            section = line.section;
            first = false;
        }
        QString state = StateText(line.state);
        QStringList lines = Wrapped(line.text, kTextWidth);
        if (!line.fix.isEmpty())
            lines << Wrapped(QCoreApplication::translate("ConnectionCheck", "Abhilfe: %1").arg(line.fix),
                             kTextWidth);
        for (const QString& part : lines) {
            // The negative width pads on the right. The text goes in last, so a "%1" inside it is
            // not taken for a placeholder.
            text += QStringLiteral("  %1  %2\n").arg(state, -width).arg(part);
            // Only the first line of an entry shows the state; the following ones keep the column
            // blank.
            state.clear();
        }
    }
    return text;
}

QJsonObject Json(const Line& line)
{
    QJsonObject facts;
    // If a key occurs twice, the later value replaces the earlier one.
    for (const auto& [key, value] : line.facts)
        facts.insert(QString::fromStdString(key), QString::fromStdString(value));
    // State and code stay the same in either language, so a reader of the JSON should test these
    // and not the worded text.
    QJsonObject object{{QStringLiteral("section"), qx::SectionKey(line.section)},
                       {QStringLiteral("state"), QString::fromUtf8(PortFindings::StateWord(line.state))},
                       {QStringLiteral("code"), QString::fromStdString(line.code)},
                       {QStringLiteral("text"), line.text},
                       {QStringLiteral("facts"), facts}};
    if (!line.fix.isEmpty())
        object.insert(QStringLiteral("fix"), line.fix);
    return object;
}

} // namespace ConnectionCheck
