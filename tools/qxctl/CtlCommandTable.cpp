/*
 * Holds the table that ties each command name to its options, parser, runner and needs. Parses and
 * Runs give typed functions the one signature a row expects: the parser leaves its argument struct
 * in a std::any, and the runner takes it out again. A runner must therefore get the same std::any
 * its row's parser has filled.
 */
#include "qxctl/CtlCommandTable.h"

#include "qxctl/CtlCheck.h"

#include "qxctl/CtlService.h"
#include "qxctl/CtlSets.h"
#include "qxctl/CtlTransfer.h"

#include <vector>

namespace {

// The parsed arguments live in a std::any between parser and runner; these adapt a command's
// typed pair to it.
template <typename Arguments> CtlCommand::Parser Parses(int (*parse)(const CtlCall&, Arguments&, QString&))
{
    // emplace builds a fresh struct, so fields the parser does not touch keep their defaults.
    return [parse](const CtlCall& call, std::any& arguments, QString& error) {
        return parse(call, arguments.emplace<Arguments>(), error);
    };
}

template <typename Arguments> CtlCommand::Runner Runs(int (*run)(CtlContext&, const Arguments&))
{
    // any_cast throws std::bad_any_cast on another type, so parser and runner of one row must
    // share the same Arguments.
    return [run](CtlContext& context, std::any& arguments, CtlLog::Record&) {
        return run(context, std::any_cast<const Arguments&>(arguments));
    };
}

int RunInfo(CtlContext& context, std::any&, CtlLog::Record&)
{
    return CmdInfo(context);
}

// Runs does not fit here: CmdTransfer needs the job modifiable and the log record as well.
int RunTransfer(CtlContext& context, std::any& arguments, CtlLog::Record& record)
{
    return CmdTransfer(context, std::any_cast<CtlTransferJob&>(arguments), record);
}

} // namespace

const std::vector<CtlCommand>& CtlCommands()
{
    using enum CtlLogging;
    static const std::vector<CtlCommand> commands = {
        {"info", {}, Parses(ParseInfo), RunInfo, true, None},
        {"get", {}, Parses(ParseGet), Runs(CmdGet), true, None},
        {"set", {"--file"}, Parses(ParseSet), Runs(CmdSet), true, None},
        {"live", {"--count"}, Parses(ParseLive), Runs(CmdLive), true, None},
        {"serial", {}, Parses(ParseSerial), Runs(CmdSerial), true, Around},
        {"load-set", {}, Parses(ParseLoadSet), Runs(CmdLoadSet), true, Around},
        {"save-set", {}, Parses(ParseSaveSet), Runs(CmdSaveSet), true, None},
        {"test", {}, Parses(ParseTest), Runs(CmdTest), true, None},
        {"dump", {"-o"}, Parses(ParseDump), Runs(CmdDump), true, None},
        {"flash", {}, Parses(PrepareFlash), RunTransfer, false, Own},
        {"primary", {}, Parses(PreparePrimary), RunTransfer, false, Own},
        {"check", {"--count"}, Parses(ParseCheck), Runs(CmdCheck), false, None, true},
    };
    return commands;
}

const CtlCommand* FindCommand(const QString& name)
{
    // The match is exact, including case. The pointer stays valid because the table is static and
    // constant.
    for (const CtlCommand& command : CtlCommands()) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}
