// Writes the bash completion of qxctl from its template, with the commands and options taken
// from qxctl's tables and the parameter names and their values from the model's, so the
// completion offers exactly what qxctl accepts.
// Usage: qxmkcompletion TEMPLATE OUT

#include "model/ParameterMap.h"
#include "qxctl/CtlCommandLine.h"
#include "qxctl/CtlCommandTable.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// A value as bash must see it inside single quotes: the caption without its surrounding
// blanks, with any single quote closed, escaped and reopened.
std::string Quoted(const QString& text)
{
    std::string out = "'";
    for (char c : text.toStdString()) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

// One case branch per parameter: a level offers nothing (any number 0..63), a choice its
// captions; the names are the words of _qxctl_parameters.
std::string Table()
{
    std::ostringstream names;
    std::ostringstream cases;
    for (const qxmodel::Parameter& p : qxmodel::kParameters) {
        names << ' ' << p.name;
        if (p.place == qxmodel::Place::Wiper)
            continue;
        cases << "        " << p.name << ") values=(";
        for (int choice = 0; choice < p.count; ++choice)
            cases << (choice ? " " : "") << Quoted(qxmodel::ValueText(p, choice));
        cases << ") ;;\n";
    }
    return "_qxctl_parameters=(" + names.str().substr(1) + ")\n\n" +
           "# The values of one parameter, one word each, into the array values.\n"
           "_qxctl_values()\n{\n    values=()\n    case $1 in\n" +
           cases.str() + "    esac\n}\n";
}

std::string Words(const QStringList& words)
{
    return words.join(QLatin1Char(' ')).toStdString();
}

// The commands, qxctl's own options, which options take a value (so the word after one is not
// the command), and each command's own options.
std::string Commands()
{
    QStringList names;
    QStringList withValue;
    std::ostringstream own;
    for (const CtlCommand& command : CtlCommands()) {
        names << command.name;
        withValue << command.options;
        if (!command.options.isEmpty())
            own << "        " << command.name.toStdString() << ") options+=(" << Words(command.options)
                << ") ;;\n";
    }
    QStringList options;
    for (const CtlOptionName& option : GlobalOptions()) {
        options << option.name;
        if (option.takesValue)
            withValue << option.name;
    }
    withValue.removeDuplicates();
    return "_qxctl_commands=(" + Words(names) + ")\n_qxctl_options=(" + Words(options) + ")\n\n" +
           "# Whether the option $1 takes the next word as its value.\n"
           "_qxctl_takes_value()\n{\n    case $1 in\n        " +
           withValue.join(QStringLiteral(" | ")).toStdString() +
           ") return 0 ;;\n"
           "    esac\n    return 1\n}\n\n"
           "# Adds the command $1's own options to the array options.\n"
           "_qxctl_command_options()\n{\n    case $1 in\n" +
           own.str() + "    esac\n}\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: qxmkcompletion VORLAGE AUSGABE\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    std::stringstream text;
    text << in.rdbuf();
    std::string script = text.str();
    const std::string marker = "@QX_PARAMETER_TABLE@\n";
    const auto at = script.find(marker);
    if (!in || at == std::string::npos) {
        std::fprintf(stderr, "qxmkcompletion: %s ist keine Vorlage\n", argv[1]);
        return 1;
    }
    script.replace(at, marker.size(), Table() + "\n" + Commands());
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << script;
    out.close();
    if (!out) {
        std::fprintf(stderr, "qxmkcompletion: %s kann nicht geschrieben werden\n", argv[2]);
        return 1;
    }
    return 0;
}
