/*
 * Carries out info, get, set, live and serial, each in two steps. The Parse functions check the
 * words and fill an argument struct without touching the device, giving a usage or file code with
 * the message in error. The Cmd functions then read or write through context.device, go to
 * DeviceFailure when that does not succeed, and print text or JSON as context.json asks.
 */
#include "qxctl/CtlCommands.h"

#include "model/Rules.h"
#include "platform/RegularFile.h"
#include "protocol/QXProtocol.h"
#include "qxctl/CtlOutput.h"
#include "qxctl/Qxctl.h"

#include <QCoreApplication>
#include <QJsonObject>

#include <optional>
#include <utility>
#include <vector>

namespace {

using qxmodel::ParameterId;

using qxmodel::Assignment;

QString UnknownParameterText(const QString& name)
{
    return QCoreApplication::translate("CtlCommands", "Unbekannter Parameter \"%1\"").arg(name);
}

// Sets error only when the name is unknown; on success it is left as it was.
std::optional<ParameterId> ParameterNamed(const QString& name, QString& error)
{
    const auto id = qxmodel::FindParameter(name.toStdString());
    if (!id)
        error = UnknownParameterText(name);
    return id;
}

std::optional<std::vector<ParameterId>> ParseNames(const QStringList& names, QString& error)
{
    std::vector<ParameterId> ids;
    // No names means all parameters. The cast relies on the ids running from 0 to kParameterCount
    // - 1 without gaps.
    if (names.isEmpty()) {
        for (int i = 0; i < qxmodel::kParameterCount; ++i)
            ids.push_back(static_cast<ParameterId>(i));
        return ids;
    }
    // The first unknown name ends the whole request. Order and repeated names are kept as given.
    for (const QString& name : names) {
        const auto id = ParameterNamed(name, error);
        if (!id)
            return std::nullopt;
        ids.push_back(*id);
    }
    return ids;
}

// All or nothing: one bad assignment discards those already parsed, so a set is never carried out
// in part because of a typing error.
std::optional<std::vector<Assignment>> ParseAssignments(const QStringList& args, QString& error)
{
    if (args.isEmpty()) {
        error = QCoreApplication::translate("CtlCommands", "set braucht mindestens eine Zuweisung NAME=WERT");
        return std::nullopt;
    }
    std::vector<Assignment> assignments;
    for (const QString& arg : args) {
        const qsizetype equals = arg.indexOf(QLatin1Char('='));
        // Refuses both a missing sign (-1) and a missing name (0, as in "=5"). Only the first sign
        // splits, so "a=b=c" gives the name "a" and the value "b=c".
        if (equals <= 0) {
            error =
                QCoreApplication::translate("CtlCommands", "Zuweisung \"%1\" hat nicht die Form NAME=WERT")
                    .arg(arg);
            return std::nullopt;
        }
        const auto id = ParameterNamed(arg.left(equals), error);
        if (!id)
            return std::nullopt;
        const auto value = qxmodel::ParseValue(qxmodel::Param(*id), arg.mid(equals + 1), error);
        if (!value)
            return std::nullopt;
        assignments.push_back({*id, *value});
    }
    return assignments;
}

// Nineteen parameters with comments fit many times over; more is not such a list.
constexpr std::size_t kMaxSetFileBytes = 64 * 1024;

// The lines NAME=VALUE of a set file; gives 0 or the code of a file error.
int ReadSetFile(const QString& path, QStringList& assignments, QString& error)
{
    std::string bytes;
    // The size limit is handed to the reader itself, and each outcome but Ok sets its own message
    // and ends with a file error.
    switch (qx::ReadRegularFile(NativePath(path), kMaxSetFileBytes, bytes)) {
    case qx::ReadOutcome::Ok: break;
    case qx::ReadOutcome::NotRegular: error = NotRegularInputText(path); return kCtlFileError;
    case qx::ReadOutcome::TooLarge:
        error = QCoreApplication::translate(
                    "CtlCommands",
                    "Die Datei \"%1\" ist zu groß für eine Liste von Zuweisungen (höchstens 64 KiB)")
                    .arg(path);
        return kCtlFileError;
    default:
        error = QCoreApplication::translate("CtlCommands", "Die Datei \"%1\" kann nicht gelesen werden")
                    .arg(path);
        return kCtlFileError;
    }
    for (const QString& raw : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
        // Trimming also removes the carriage return of files with CRLF line ends.
        const QString line = raw.trimmed();
        // A '#' starts a comment only at the beginning of a line; after a value it would be taken
        // as part of that value.
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            assignments << line;
    }
    return kCtlOk;
}

// Shows the low 16 bits with at least two digits: 5 gives 0x05, 300 gives 0x12c and -1 gives
// 0xffff.
QString Hex2(std::int32_t value)
{
    return QStringLiteral("0x%1").arg(value & 0xFFFF, 2, 16, QLatin1Char('0'));
}

// Text gives one line per id in the order asked for, repeats included. JSON collects everything in
// one object keyed by name, so a repeated name appears once and QJsonObject sorts the keys.
void PrintValues(CtlContext& context, const qxmodel::DeviceState& state, const std::vector<ParameterId>& ids)
{
    QJsonObject json;
    for (const ParameterId id : ids) {
        const auto& p = qxmodel::Param(id);
        const int value = state.Value(id);
        const QString name = QString::fromUtf8(p.name);
        if (context.json) {
            QJsonObject entry{{QStringLiteral("value"), value}};
            // Only parameters kept in the status words get a caption in JSON; the others have just
            // their number.
            if (p.place == qxmodel::Place::Status)
                entry.insert(QStringLiteral("caption"), qxmodel::ValueText(p, value));
            json.insert(name, entry);
        } else if (p.place == qxmodel::Place::Wiper) {
            // The negative width pads the name on the right to 27 columns, so that the values line
            // up. A wiper has no caption to follow.
            context.out << QStringLiteral("%1 %2\n").arg(name, -27).arg(value);
        } else {
            context.out
                << QStringLiteral("%1 %2  %3\n").arg(name, -27).arg(value).arg(qxmodel::ValueText(p, value));
        }
    }
    if (context.json)
        PrintJson(context.out, json);
}

} // namespace

// A missing option is no error: the result is true with value empty. False means it was given
// twice or stood last on the line without a value. Callers must therefore test both the result and
// value.
bool SingleOptionValue(const CtlCall& call, const QString& name, std::optional<QString>& value)
{
    // The loop uses value to notice a second occurrence, so anything left in it from before would
    // be taken for a first one.
    value.reset();
    for (const CtlOptionValue& option : call.options) {
        if (option.name != name)
            continue;
        if (value || !option.value)
            return false;
        value = option.value;
    }
    return true;
}

int ParseInfo(const CtlCall& call, CtlNoArguments&, QString& error)
{
    if (call.operands.isEmpty())
        return kCtlOk;
    error = QCoreApplication::translate("CtlCommands", "info erwartet keine Argumente");
    return kCtlUsage;
}

int ParseGet(const CtlCall& call, CtlGetArguments& arguments, QString& error)
{
    auto ids = ParseNames(call.operands, error);
    if (!ids)
        return kCtlUsage;
    arguments.ids = std::move(*ids);
    return kCtlOk;
}

int ParseSet(const CtlCall& call, CtlSetArguments& arguments, QString& error)
{
    std::optional<QString> file;
    // The assignments come either from the command line or from one file, never from both.
    if (!SingleOptionValue(call, QStringLiteral("--file"), file) || (file && !call.operands.isEmpty())) {
        error = QCoreApplication::translate("CtlCommands", "set --file erwartet genau eine Datei");
        return kCtlUsage;
    }
    QStringList assignments = call.operands;
    if (file) {
        // The code is passed on as it is, so an unreadable file ends with a file error and not a
        // usage error.
        if (const int code = ReadSetFile(*file, assignments, error); code != kCtlOk)
            return code;
    }
    // Both sources go through the same parser. A file of nothing but comments yields an empty list
    // and is refused like a bare set.
    auto parsed = ParseAssignments(assignments, error);
    if (!parsed)
        return kCtlUsage;
    // What the window never offers is refused before the port is opened.
    error = qxmodel::Rules::Unoffered(*parsed);
    // An empty text means that there was nothing to refuse.
    if (!error.isEmpty())
        return kCtlUsage;
    arguments.assignments = std::move(*parsed);
    return kCtlOk;
}

int ParseLive(const CtlCall& call, CtlLiveArguments& arguments, QString& error)
{
    std::optional<QString> count;
    bool ok = SingleOptionValue(call, QStringLiteral("--count"), count) && call.operands.isEmpty();
    if (ok && count) {
        // Without --count the default stays. CmdLive takes a negative count as endless, so a typed
        // -1 must be refused here, as are 0 and words that are no number.
        arguments.count = count->toInt(&ok);
        ok = ok && arguments.count > 0;
    }
    if (!ok) {
        error = QCoreApplication::translate("CtlCommands", "live erwartet höchstens --count N mit N > 0");
        return kCtlUsage;
    }
    return kCtlOk;
}

int ParseSerial(const CtlCall& call, CtlSerialArguments& arguments, QString& error)
{
    const QStringList& args = call.operands;
    if (args.size() != 1) {
        error =
            QCoreApplication::translate("CtlCommands", "serial erwartet genau eine Seriennummer (0..16383)");
        return kCtlUsage;
    }
    bool isNumber = false;
    const int serial = args[0].toInt(&isNumber);
    // "-1" arrives here because the command line treats negative numbers as values, not options. A
    // number too large for an int also fails the conversion and gets this message rather than the
    // one about the maximum.
    if (!isNumber || serial < 0) {
        error = QCoreApplication::translate("CtlCommands", "'%1' ist kein gültiger ganzzahliger Wert")
                    .arg(args[0]);
        return kCtlUsage;
    }
    if (serial > QXProtocol::kMaxSerial) {
        error = QCoreApplication::translate("CtlCommands", "Zu hohe Seriennummer (max. 16383)");
        return kCtlUsage;
    }
    arguments.serial = serial;
    return kCtlOk;
}

int CmdInfo(CtlContext& context)
{
    // One call supplies everything printed below, in both formats.
    const auto info = context.device.ReadInfo();
    if (!info)
        return DeviceFailure(context);
    const auto& state = info->state;
    if (context.json) {
        // "present" is always true here, since a failed read has already left the function.
        PrintJson(context.out, {{QStringLiteral("present"), true},
                                {QStringLiteral("program"), info->program},
                                {QStringLiteral("module"), info->module},
                                {QStringLiteral("serial"), info->serial},
                                {QStringLiteral("status"), StatusJson(state)},
                                {QStringLiteral("wipers"), WipersJson(state)}});
        return kCtlOk;
    }
    // The labels are padded to one width in every language: the values form a column.
    context.out << QCoreApplication::translate("CtlCommands", "Quietrix:        angeschlossen") << '\n';
    context.out << QCoreApplication::translate("CtlCommands", "Programmversion: %1").arg(info->program)
                << '\n';
    context.out << QCoreApplication::translate("CtlCommands", "Modulversion:    %1").arg(info->module)
                << '\n';
    context.out << QCoreApplication::translate("CtlCommands", "Seriennummer:    %1").arg(info->serial)
                << '\n';
    for (int word = 0; word < qxmodel::kStatusWords; ++word) {
        const std::int32_t value = state.status[static_cast<std::size_t>(word)];
        // Each status word is shown in decimal, with its low 16 bits in hexadecimal beside it.
        context.out << QStringLiteral("QXStatus%1:       %2 (%3)\n").arg(word).arg(value).arg(Hex2(value));
    }
    for (int poti = 0; poti < qxmodel::kWipers; ++poti)
        context.out << QStringLiteral("Wiper %1:         %2\n")
                           .arg(poti)
                           .arg(state.wipers[static_cast<std::size_t>(poti)]);
    return kCtlOk;
}

int CmdGet(CtlContext& context, const CtlGetArguments& arguments)
{
    // The whole state is read even for a single name; the ids only select what is printed.
    const auto state = context.device.ReadState();
    if (!state)
        return DeviceFailure(context);
    PrintValues(context, *state, arguments.ids);
    return kCtlOk;
}

int CmdSet(CtlContext& context, const CtlSetArguments& arguments)
{
    // The device is read before the model is asked for a change, and a device that fails here gets
    // no change sent.
    if (!context.device.ReadState())
        return DeviceFailure(context);
    // All assignments go to the model as one request. If it refuses, nothing has been sent and the
    // reason goes to err, which keeps out clean for values.
    const qxmodel::Change change = context.device.Model().Request(arguments.assignments);
    if (change.refused) {
        context.err << change.refusal << '\n';
        return kCtlUsage;
    }
    // Remembers the names as the user gave them, so that the output lists just these and in this
    // order.
    std::vector<ParameterId> shown;
    for (const Assignment& a : arguments.assignments)
        shown.push_back(a.id);
    if (!context.device.Send(change))
        return DeviceFailure(context);
    // Printed from the model after the transfer, not from the arguments, and so only once Send has
    // succeeded.
    PrintValues(context, context.device.Model().Shown(), shown);
    return kCtlOk;
}

int CmdLive(CtlContext& context, const CtlLiveArguments& arguments)
{
    // Until the count is reached or Ctrl+C; the port is left neutral either way.
    for (int n = 0; (arguments.count < 0 || n < arguments.count) && !StopRequested(); ++n) {
        // Waits between readings only: the first comes at once and none follows the last, so a
        // count of 3 waits twice.
        if (n > 0)
            context.device.WaitPollPeriod();
        const auto live = context.device.ReadLive();
        // A single failed reading ends the display, even when the count is not yet reached.
        if (!live)
            return DeviceFailure(context);
        if (context.json) {
            // Each reading is an object of its own, so a consumer can use it before the command
            // ends.
            PrintJson(context.out, {{QStringLiteral("level_mv"), live->levelMv},
                                    {QStringLiteral("gala_percent"), live->galaPercent},
                                    {QStringLiteral("vox"), live->vox},
                                    {QStringLiteral("vokal"), live->vokal}});
        } else {
            context.out << QCoreApplication::translate("CtlCommands", "Pegel %1 mV  GALA %2 %  VOX %3  %4")
                               .arg(live->levelMv, 4)
                               .arg(live->galaPercent, 2)
                               .arg(live->vox ? QCoreApplication::translate("CtlCommands", "Ein")
                                              : QCoreApplication::translate("CtlCommands", "Aus"))
                               .arg(live->vokal ? QCoreApplication::translate("CtlCommands", "Vokal Ein")
                                                : QCoreApplication::translate("CtlCommands", "Vokal Aus"))
                        << '\n';
        }
        // Nobody reads the values any more: the display ends.
        if (!OutputWritten(context.out))
            return kCtlFileError;
    }
    return kCtlOk;
}

int CmdSerial(CtlContext& context, const CtlSerialArguments& arguments)
{
    // The range 0 to kMaxSerial is not tested again here; it rests on ParseSerial having accepted
    // the number.
    if (!context.device.WriteSerial(arguments.serial))
        return DeviceFailure(context);
    if (context.json)
        PrintJson(context.out, {{QStringLiteral("serial"), arguments.serial}});
    else
        context.out << QCoreApplication::translate(
                           "CtlCommands", "Die neue Seriennummer \"%1\" wurde erfolgreich übertragen !\n")
                           .arg(arguments.serial);
    return kCtlOk;
}
