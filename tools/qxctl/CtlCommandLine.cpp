#include "qxctl/CtlCommandLine.h"

#include <QCoreApplication>

namespace {

// A word beginning with '-' is an option, except "-" itself and a negative number, which are
// values ("serial -1" is told as a bad serial number).
bool IsOption(const QString& word)
{
    return word.size() > 1 && word[0] == QLatin1Char('-') && !word[1].isDigit();
}

bool TakeValue(const QStringList& args, qsizetype& i, QString& value, QString& error)
{
    if (i + 1 >= args.size()) {
        error = QCoreApplication::translate("Qxctl", "Option %1 braucht einen Wert").arg(args[i]);
        return false;
    }
    value = args[++i];
    return true;
}

struct Sources {
    bool simulate = false;
    bool portio = false;
};

bool TakeOption(const QStringList& args, qsizetype& i, CtlOptions& options, Sources& sources, QString& error)
{
    const QString& arg = args[i];
    QString value;
    if (arg == QLatin1String("--simulate")) {
        sources.simulate = true;
    } else if (arg == QLatin1String("--portio")) {
        if (!TakeValue(args, i, options.portio, error))
            return false;
        // An empty name would quietly fall back to the parallel-port library.
        if (options.portio.isEmpty()) {
            error = QCoreApplication::translate("Qxctl",
                                                "--portio braucht den Namen oder Pfad einer Port-Bibliothek");
            return false;
        }
        sources.portio = true;
    } else if (arg == QLatin1String("--port")) {
        if (!TakeValue(args, i, value, error))
            return false;
        bool ok = false;
        const int port = value.toInt(&ok, 16);
        if (!ok || port <= 0 || port > 0xFFFF) {
            error = QCoreApplication::translate("Qxctl", "Ungültige Basisadresse \"%1\" (hexadezimal, z. B. 378)").arg(value);
            return false;
        }
        options.port = port;
    } else if (arg == QLatin1String("--trace")) {
        return TakeValue(args, i, options.trace, error);
    } else if (arg == QLatin1String("--log")) {
        return TakeValue(args, i, options.log, error);
    } else if (arg == QLatin1String("--json")) {
        options.json = true;
    } else if (arg == QLatin1String("--yes")) {
        options.yes = true;
    } else if (arg == QLatin1String("--help")) {
        options.help = true;
    } else if (arg == QLatin1String("--version")) {
        options.version = true;
    } else {
        error = QCoreApplication::translate("Qxctl", "Unbekannte Option \"%1\"").arg(arg);
        return false;
    }
    return true;
}

// One of the command's own options: it takes the next word as its value, whatever it is.
void TakeCommandOption(const QStringList& args, qsizetype& i, CtlCommandLine& line)
{
    CtlOptionValue option{args[i], std::nullopt};
    line.words << args[i];
    if (i + 1 < args.size()) {
        option.value = args[++i];
        line.words << args[i];
    }
    line.call.options << option;
}

} // namespace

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
        } else if (line.command && line.command->options.contains(word)) {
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
