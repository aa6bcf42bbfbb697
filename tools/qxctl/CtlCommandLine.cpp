#include "qxctl/CtlCommandLine.h"

#include <QCoreApplication>

#include <optional>

namespace {

// A word beginning with '-' is an option, except "-" itself and a negative number, which are
// values ("serial -1" is told as a bad serial number).
bool IsOption(const QString& word)
{
    return word.size() > 1 && word[0] == QLatin1Char('-') && !word[1].isDigit();
}

// A word as it stood, and the value that followed '=' in "--name=value".
struct Word {
    QString name;
    std::optional<QString> attached;
};

Word Split(const QString& word)
{
    const qsizetype eq = word.indexOf(QLatin1Char('='));
    if (!word.startsWith(QLatin1String("--")) || eq < 0)
        return {word, std::nullopt};
    return {word.left(eq), word.mid(eq + 1)};
}

// The option's value: attached to it, else the next word, whatever it is.
bool TakeValue(const QStringList& args, qsizetype& i, const Word& word, QString& value, QString& error)
{
    if (word.attached) {
        value = *word.attached;
        return true;
    }
    if (i + 1 >= args.size()) {
        error = QCoreApplication::translate("Qxctl", "Option %1 braucht einen Wert").arg(word.name);
        return false;
    }
    value = args[++i];
    return true;
}

struct Sources {
    bool simulate = false;
    bool portio = false;
};

bool SetPortio(const QString& value, CtlOptions& options, Sources& sources, QString& error)
{
    // An empty name would quietly fall back to the parallel-port library.
    if (value.isEmpty()) {
        error = QCoreApplication::translate("Qxctl",
                                            "--portio braucht den Namen oder Pfad einer Port-Bibliothek");
        return false;
    }
    options.portio = value;
    sources.portio = true;
    return true;
}

bool SetPort(const QString& value, CtlOptions& options, Sources&, QString& error)
{
    bool ok = false;
    const int port = value.toInt(&ok, 16);
    if (!ok || port <= 0 || port > 0xFFFF) {
        error = QCoreApplication::translate("Qxctl", "Ungültige Basisadresse \"%1\" (hexadezimal, z. B. 378)")
                    .arg(value);
        return false;
    }
    options.port = port;
    return true;
}

// qxctl's own options: a switch sets its flag (an option's or a port source's), an option with
// a value hands it to its setter.
struct GlobalOption {
    const char* name;
    bool CtlOptions::*flag;
    bool Sources::*source;
    bool (*set)(const QString& value, CtlOptions& options, Sources& sources, QString& error);
};

const GlobalOption kGlobalOptions[] = {
    {"--simulate", nullptr, &Sources::simulate, nullptr},
    {"--portio", nullptr, nullptr, &SetPortio},
    {"--port", nullptr, nullptr, &SetPort},
    {"--trace", nullptr, nullptr,
     [](const QString& value, CtlOptions& options, Sources&, QString&) {
         options.trace = value;
         return true;
     }},
    {"--log", nullptr, nullptr,
     [](const QString& value, CtlOptions& options, Sources&, QString&) {
         options.log = value;
         return true;
     }},
    {"--json", &CtlOptions::json, nullptr, nullptr},
    {"--yes", &CtlOptions::yes, nullptr, nullptr},
    {"--help", &CtlOptions::help, nullptr, nullptr},
    {"--version", &CtlOptions::version, nullptr, nullptr},
};

bool TakeOption(const QStringList& args, qsizetype& i, CtlOptions& options, Sources& sources, QString& error)
{
    const Word word = Split(args[i]);
    for (const GlobalOption& option : kGlobalOptions) {
        if (word.name != QLatin1String(option.name))
            continue;
        if (option.set) {
            QString value;
            return TakeValue(args, i, word, value, error) && option.set(value, options, sources, error);
        }
        if (word.attached) {
            error = QCoreApplication::translate("Qxctl", "Option %1 nimmt keinen Wert").arg(word.name);
            return false;
        }
        if (option.flag)
            options.*option.flag = true;
        else
            sources.*option.source = true;
        return true;
    }
    error = QCoreApplication::translate("Qxctl", "Unbekannte Option \"%1\"").arg(word.name);
    return false;
}

// One of the command's own options: it takes the attached or the next word as its value,
// whatever it is. The words are kept as they stood, for the record of --log.
void TakeCommandOption(const QStringList& args, qsizetype& i, CtlCommandLine& line)
{
    const Word word = Split(args[i]);
    CtlOptionValue option{word.name, word.attached};
    line.words << args[i];
    if (!option.value && i + 1 < args.size()) {
        option.value = args[++i];
        line.words << args[i];
    }
    line.call.options << option;
}

} // namespace

QList<CtlOptionName> GlobalOptions()
{
    QList<CtlOptionName> names;
    for (const GlobalOption& option : kGlobalOptions)
        names.append({QString::fromLatin1(option.name), option.set != nullptr});
    return names;
}

QString CtlCommandLine::Text() const
{
    return (QStringList{name} + words).join(QLatin1Char(' '));
}

std::optional<CtlCommandLine> ParseCommandLine(const QStringList& args, QString& error)
{
    CtlCommandLine line;
    Sources sources;
    bool commandGiven = false;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& word = args[i];
        if (!optionsEnded && word == QLatin1String("--")) {
            optionsEnded = true;
        } else if (optionsEnded || !IsOption(word)) {
            if (commandGiven) {
                line.call.operands << word;
                line.words << word;
                continue;
            }
            commandGiven = true;
            line.name = word;
            line.command = FindCommand(word);
            if (!line.command)
                break;
        } else if (line.command && line.command->options.contains(Split(word).name)) {
            TakeCommandOption(args, i, line);
        } else if (!TakeOption(args, i, line.options, sources, error)) {
            return std::nullopt;
        }
    }
    if (sources.simulate && sources.portio) {
        error = QCoreApplication::translate("Qxctl", "--simulate und --portio schließen einander aus.");
        return std::nullopt;
    }
    if (sources.simulate)
        line.options.portio = QStringLiteral("sim");
    line.call.command = line.name;
    return line;
}
