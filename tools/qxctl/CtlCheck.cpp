/*
 * Runs the connection check and turns its report into text or JSON with a matching exit code.
 * ParseCheck settles the number of exchanges first; CmdCheck then gathers link, counter, library
 * and port from the context into one subject, lets ConnectionCheck::Run work on it and maps the
 * outcome to a code. While it runs, CheckProgress passes steps to the bar and the user's stop
 * request back. A library that failed to load gets a hand-made report, printed by the same Print.
 */
#include "qxctl/CtlCheck.h"

#include "qxctl/CtlOutput.h"
#include "qxctl/Qxctl.h"
#include "service/ConnectionCheck.h"
#include "service/ServiceProgress.h"

#include <QCoreApplication>
#include <QJsonObject>

namespace {

// More exchanges than this take minutes and tell nothing new.
constexpr int kMaxExchanges = 100000;

class CheckProgress final : public IServiceProgress {
public:
    // With progress switched off the bar gets a null stream; otherwise it draws on err, apart from
    // the report on out.
    CheckProgress(CtlContext& context, int total)
        : bar_(context.progress ? &context.err : nullptr,
               QCoreApplication::translate("CtlCheck", "Austausche"))
        , total_(total)
    {
    }
    ~CheckProgress() override { bar_.End(); }
    // A copy would end the same bar a second time from its destructor.
    CheckProgress(const CheckProgress&) = delete;
    CheckProgress& operator=(const CheckProgress&) = delete;

    void Step(int done, std::uint16_t) override
    {
        // Whole percent, rounded down: 7 of 50 gives 14. ParseCheck keeps the total between 1 and
        // 100000, so the division has no zero and the product fits an int.
        if (bar_.Drawn())
            bar_.Draw(done * 100 / total_, QStringLiteral("%1/%2").arg(done).arg(total_));
    }
    // Without the leading :: the call would find this method again and recurse without end.
    bool StopRequested() override { return ::StopRequested(); }

private:
    CtlProgressBar bar_;
    int total_;
};

// These words go into the JSON output and are deliberately not translated, so they read the same
// in every language.
const char* OutcomeWord(ConnectionCheck::Outcome outcome)
{
    switch (outcome) {
    case ConnectionCheck::Outcome::Answers: return "answers";
    case ConnectionCheck::Outcome::NoAnswer: return "no-answer";
    case ConnectionCheck::Outcome::Busy: return "busy";
    }
    return "";
}

int Print(QTextStream& out, bool json, const ConnectionCheck::Report& report, int code)
{
    // JSON gives one object per finding and then a closing one with outcome and exit code; text is
    // made in one piece.
    if (json) {
        for (const ConnectionCheck::Line& line : report.lines)
            PrintJson(out, ConnectionCheck::Json(line));
        PrintJson(out, {{QStringLiteral("outcome"), QString::fromLatin1(OutcomeWord(report.outcome))},
                        {QStringLiteral("exit"), code}});
    } else {
        out << ConnectionCheck::Text(report);
    }
    return code;
}

} // namespace

int ParseCheck(const CtlCall& call, CtlCheckArguments& arguments, QString& error)
{
    std::optional<QString> count;
    bool ok = SingleOptionValue(call, QStringLiteral("--count"), count) && call.operands.isEmpty();
    if (ok && count) {
        // Written only when --count was given, so the default of 50 survives otherwise. A word
        // that is no number clears ok, and the range test below then refuses 0 and 100001 alike.
        arguments.exchanges = count->toInt(&ok);
        ok = ok && arguments.exchanges > 0 && arguments.exchanges <= kMaxExchanges;
    }
    if (!ok) {
        error =
            QCoreApplication::translate("CtlCheck", "check erwartet höchstens --count N mit 0 < N ≤ 100000");
        return kCtlUsage;
    }
    return kCtlOk;
}

int CmdCheck(CtlContext& context, const CtlCheckArguments& arguments)
{
    TSendReceive& link = context.device.Link();
    CheckProgress progress(context, arguments.exchanges);
    ConnectionCheck::Subject subject;
    subject.port = context.port;
    subject.link = &link;
    subject.counter = context.counter;
    subject.libraryName = context.libraryName;
    subject.libraryPath = context.libraryPath;
    subject.base = link.DataAddress();
    subject.exchanges = arguments.exchanges;
    subject.progress = &progress;
    const ConnectionCheck::Report report = ConnectionCheck::Run(subject);
    switch (report.outcome) {
    case ConnectionCheck::Outcome::Answers: return Print(context.out, context.json, report, kCtlOk);
    case ConnectionCheck::Outcome::Busy: return Print(context.out, context.json, report, kCtlPortInUse);
    // Leaves the switch for the return below, which reports a device failure.
    case ConnectionCheck::Outcome::NoAnswer: break;
    }
    return Print(context.out, context.json, report, kCtlDeviceFailure);
}

int PrintCheckWithoutLibrary(QTextStream& out, bool json, const QString& name, const QString& loadError)
{
    // No exchange takes place here. The outcome word is the same as for a silent device; the exit
    // code kCtlPortLibrary tells the two apart.
    ConnectionCheck::Report report;
    report.outcome = ConnectionCheck::Outcome::NoAnswer;
    report.lines.push_back({qx::CheckSection::Library,
                            PortFindings::State::Problem,
                            "library-missing",
                            {{"name", name.toStdString()}},
                            loadError,
                            QCoreApplication::translate("CtlCheck", "Mit --portio NAME|PFAD eine vorhandene "
                                                                    "Port-Bibliothek wählen (installiert in "
                                                                    "lib/qxtool).")});
    return Print(out, json, report, kCtlPortLibrary);
}
