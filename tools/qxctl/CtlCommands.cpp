#include "qxctl/CtlCommands.h"

#include "qxctl/CtlOutput.h"
#include "qxctl/CtlSets.h"
#include "qxctl/CtlService.h"
#include "qxctl/Qxctl.h"
#include "platform/RegularFile.h"

#include <QCoreApplication>
#include <QJsonObject>

#include <map>
#include <optional>
#include <vector>

namespace {

using qxmodel::ParameterId;

struct Assignment {
    ParameterId id;
    int value;
};

QString UnknownParameterText(const QString& name)
{
    return QStringLiteral("Unbekannter Parameter \"%1\"").arg(name);
}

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
    if (names.isEmpty()) {
        for (int i = 0; i < qxmodel::kParameterCount; ++i)
            ids.push_back(static_cast<ParameterId>(i));
        return ids;
    }
    for (const QString& name : names) {
        const auto id = ParameterNamed(name, error);
        if (!id)
            return std::nullopt;
        ids.push_back(*id);
    }
    return ids;
}

std::optional<std::vector<Assignment>> ParseAssignments(const QStringList& args, QString& error)
{
    if (args.isEmpty()) {
        error = QCoreApplication::translate("CtlCommands", "set braucht mindestens eine Zuweisung NAME=WERT");
        return std::nullopt;
    }
    std::vector<Assignment> assignments;
    for (const QString& arg : args) {
        const qsizetype equals = arg.indexOf(QLatin1Char('='));
        if (equals <= 0) {
            error = QCoreApplication::translate("CtlCommands", "Zuweisung \"%1\" hat nicht die Form NAME=WERT").arg(arg);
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

std::optional<int> ParseCount(const QStringList& args, QString& error)
{
    if (args.isEmpty())
        return -1;  // until interrupted
    bool ok = false;
    const int count = args.size() == 2 && args[0] == QLatin1String("--count") ? args[1].toInt(&ok) : 0;
    if (!ok || count <= 0) {
        error = QStringLiteral("live erwartet höchstens --count N mit N > 0");
        return std::nullopt;
    }
    return count;
}

constexpr int kMaxSerial = 16383;
// Nineteen parameters with comments fit many times over; more is not such a list.
constexpr std::size_t kMaxSetFileBytes = 64 * 1024;

std::optional<int> ParseSerial(const QStringList& args, QString& error)
{
    if (args.size() != 1) {
        error = QCoreApplication::translate("CtlCommands", "serial erwartet genau eine Seriennummer (0..16383)");
        return std::nullopt;
    }
    bool isNumber = false;
    const int serial = args[0].toInt(&isNumber);
    if (!isNumber || serial < 0) {
        error = QStringLiteral("'") + args[0] + QCoreApplication::translate("CtlCommands", "' ist kein gültiger ganzzahliger Wert");
        return std::nullopt;
    }
    if (serial > kMaxSerial) {
        error = QCoreApplication::translate("CtlCommands", "Zu hohe Seriennummer (max. 16383)");
        return std::nullopt;
    }
    return serial;
}

QString Hex2(std::int32_t value)
{
    return QStringLiteral("0x%1").arg(value & 0xFFFF, 2, 16, QLatin1Char('0'));
}

void PrintValues(CtlContext& context, const qxmodel::DeviceState& state, const std::vector<ParameterId>& ids)
{
    QJsonObject json;
    for (const ParameterId id : ids) {
        const auto& p = qxmodel::Param(id);
        const int value = state.Value(id);
        const QString name = QString::fromUtf8(p.name);
        if (context.json) {
            QJsonObject entry{{QStringLiteral("value"), value}};
            if (p.place == qxmodel::Place::Status)
                entry.insert(QStringLiteral("caption"), qxmodel::ValueText(p, value));
            json.insert(name, entry);
        } else if (p.place == qxmodel::Place::Wiper) {
            context.out << QStringLiteral("%1 %2\n").arg(name, -27).arg(value);
        } else {
            context.out << QStringLiteral("%1 %2  %3\n").arg(name, -27).arg(value).arg(qxmodel::ValueText(p, value));
        }
    }
    if (context.json)
        PrintJson(context.out, json);
}

// The rules the window's dispatcher keeps: without VOX there is no pilot tone, and the input
// selects the microphone only while both microphones are in use.
bool KeepRules(qxmodel::DeviceState& state, const std::vector<Assignment>& assignments, QString& error)
{
    std::map<ParameterId, int> asked;
    for (const Assignment& a : assignments)
        asked[a.id] = a.value;
    if (state.Value(qxmodel::VoxSchwelle) == qxmodel::kVoxAus && state.Value(qxmodel::Zusatzfunktion) != 0) {
        if (asked.count(qxmodel::Zusatzfunktion)) {
            error = QCoreApplication::translate("CtlCommands", "zusatzfunktion=Pilotton 3180Hz ist nicht wählbar, solange vox-schwelle \"Aus\" ist");
            return false;
        }
        state.SetValue(qxmodel::Zusatzfunktion, 0);
    }
    const auto multi = asked.find(qxmodel::Multifunktion);
    if (multi != asked.end() && multi->second == 0 && state.Value(qxmodel::Mikrofonauswahl) != 0) {
        error = QCoreApplication::translate("CtlCommands", "multifunktion=Mikrofonauswahl ist nur wählbar, solange mikrofonauswahl "
                               "\"Mikro1 oder Mikro2\" ist");
        return false;
    }
    return true;
}

} // namespace

int ExpandSetFile(QStringList& args, QString& error)
{
    if (args.isEmpty() || args[0] != QLatin1String("--file"))
        return kCtlOk;
    if (args.size() != 2) {
        error = QCoreApplication::translate("CtlCommands", "set --file erwartet genau eine Datei");
        return kCtlUsage;
    }
    std::string bytes;
    switch (qx::ReadRegularFile(NativePath(args[1]), kMaxSetFileBytes, bytes)) {
    case qx::ReadOutcome::Ok:
        break;
    case qx::ReadOutcome::NotRegular:
        error = NotRegularInputText(args[1]);
        return kCtlFileError;
    case qx::ReadOutcome::TooLarge:
        error = QCoreApplication::translate("CtlCommands", "Die Datei \"%1\" ist zu groß für eine Liste von Zuweisungen (höchstens 64 KiB)")
                    .arg(args[1]);
        return kCtlFileError;
    default:
        error = QCoreApplication::translate("CtlCommands", "Die Datei \"%1\" kann nicht gelesen werden").arg(args[1]);
        return kCtlFileError;
    }
    QStringList assignments;
    for (const QString& raw : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            assignments << line;
    }
    args = assignments;
    return kCtlOk;
}

bool CheckCommandArguments(const QString& command, const QStringList& args, QString& error)
{
    if (command == QLatin1String("info")) {
        if (!args.isEmpty())
            error = QCoreApplication::translate("CtlCommands", "info erwartet keine Argumente");
        return args.isEmpty();
    }
    if (command == QLatin1String("get"))
        return ParseNames(args, error).has_value();
    if (command == QLatin1String("set"))
        return ParseAssignments(args, error).has_value();
    if (command == QLatin1String("live"))
        return ParseCount(args, error).has_value();
    if (command == QLatin1String("serial"))
        return ParseSerial(args, error).has_value();
    if (IsSetCommand(command))
        return CheckSetArguments(command, args, error);
    if (command == QLatin1String("test") || command == QLatin1String("dump"))
        return CheckServiceArguments(command, args, error);
    if (command == QLatin1String("flash") || command == QLatin1String("primary"))
        return true;  // checked with the program file before
    error = QStringLiteral("Unbekannter Befehl \"%1\"").arg(command);
    return false;
}

int CmdInfo(CtlContext& context)
{
    const auto info = context.device.ReadInfo();
    if (!info)
        return DeviceFailure(context);
    const auto& state = info->state;
    if (context.json) {
        PrintJson(context.out, {{QStringLiteral("present"), true},
                                {QStringLiteral("program"), info->program},
                                {QStringLiteral("module"), info->module},
                                {QStringLiteral("serial"), info->serial},
                                {QStringLiteral("status"), StatusJson(state)},
                                {QStringLiteral("wipers"), WipersJson(state)}});
        return kCtlOk;
    }
    context.out << QStringLiteral("Quietrix:        angeschlossen\n");
    context.out << QStringLiteral("Programmversion: %1\n").arg(info->program);
    context.out << QStringLiteral("Modulversion:    %1\n").arg(info->module);
    context.out << QStringLiteral("Seriennummer:    %1\n").arg(info->serial);
    for (int word = 0; word < qxmodel::kStatusWords; ++word) {
        const std::int32_t value = state.status[static_cast<std::size_t>(word)];
        context.out << QStringLiteral("QXStatus%1:       %2 (%3)\n").arg(word).arg(value).arg(Hex2(value));
    }
    for (int poti = 0; poti < qxmodel::kWipers; ++poti)
        context.out << QStringLiteral("Wiper %1:         %2\n").arg(poti).arg(state.wipers[static_cast<std::size_t>(poti)]);
    return kCtlOk;
}

int CmdGet(CtlContext& context, const QStringList& names)
{
    QString error;
    const auto ids = ParseNames(names, error);
    if (!ids) {
        context.err << error << '\n';
        return kCtlUsage;
    }
    const auto state = context.device.ReadState();
    if (!state)
        return DeviceFailure(context);
    PrintValues(context, *state, *ids);
    return kCtlOk;
}

int CmdSet(CtlContext& context, const QStringList& args)
{
    QString error;
    const auto assignments = ParseAssignments(args, error);
    if (!assignments) {
        context.err << error << '\n';
        return kCtlUsage;
    }
    const auto before = context.device.ReadState();
    if (!before)
        return DeviceFailure(context);
    qxmodel::DeviceState after = *before;
    for (const Assignment& a : *assignments)
        after.SetValue(a.id, a.value);
    if (!KeepRules(after, *assignments, error)) {
        context.err << error << '\n';
        return kCtlUsage;
    }
    // The status words in ascending order: the pilot tone goes off (word 1) before the VOX
    // threshold (word 2), as the window sends them.
    std::array<bool, qxmodel::kStatusWords> touched{};
    std::vector<ParameterId> shown;
    for (const Assignment& a : *assignments) {
        const auto& p = qxmodel::Param(a.id);
        if (p.place == qxmodel::Place::Status)
            touched[static_cast<std::size_t>(p.index)] = true;
        shown.push_back(a.id);
    }
    if (after.status[1] != before->status[1])
        touched[1] = true;
    for (int word = 0; word < qxmodel::kStatusWords; ++word) {
        if (touched[static_cast<std::size_t>(word)] &&
            !context.device.WriteStatusWord(word, after.status[static_cast<std::size_t>(word)]))
            return DeviceFailure(context);
    }
    for (const Assignment& a : *assignments) {
        const auto& p = qxmodel::Param(a.id);
        if (p.place == qxmodel::Place::Wiper && !context.device.WriteLevel(p.index, a.value))
            return DeviceFailure(context);
    }
    PrintValues(context, after, shown);
    return kCtlOk;
}

int CmdLive(CtlContext& context, const QStringList& args)
{
    QString error;
    const auto count = ParseCount(args, error);
    if (!count) {
        context.err << error << '\n';
        return kCtlUsage;
    }
    // Until the count is reached or Ctrl+C; the port is left neutral either way.
    for (int n = 0; (*count < 0 || n < *count) && !StopRequested(); ++n) {
        if (n > 0)
            context.device.WaitPollPeriod();
        const auto live = context.device.ReadLive();
        if (!live)
            return DeviceFailure(context);
        if (context.json) {
            PrintJson(context.out, {{QStringLiteral("level_mv"), live->levelMv},
                                    {QStringLiteral("gala_percent"), live->galaPercent},
                                    {QStringLiteral("vox"), live->vox},
                                    {QStringLiteral("vokal"), live->vokal}});
        } else {
            context.out << QStringLiteral("Pegel %1 mV  GALA %2 %  VOX %3  %4\n")
                               .arg(live->levelMv, 4)
                               .arg(live->galaPercent, 2)
                               .arg(live->vox ? QStringLiteral("Ein") : QStringLiteral("Aus"))
                               .arg(live->vokal ? QStringLiteral("Vokal Ein") : QStringLiteral("Vokal Aus"));
        }
        // Nobody reads the values any more: the display ends.
        if (!OutputWritten(context.out))
            return kCtlFileError;
    }
    return kCtlOk;
}

int CmdSerial(CtlContext& context, const QStringList& args)
{
    QString error;
    const auto serial = ParseSerial(args, error);
    if (!serial) {
        context.err << error << '\n';
        return kCtlUsage;
    }
    if (!context.device.WriteSerial(*serial))
        return DeviceFailure(context);
    if (context.json)
        PrintJson(context.out, {{QStringLiteral("serial"), *serial}});
    else
        context.out << QCoreApplication::translate("CtlCommands", "Die neue Seriennummer \"%1\" wurde erfolgreich übertragen !\n").arg(*serial);
    return kCtlOk;
}
