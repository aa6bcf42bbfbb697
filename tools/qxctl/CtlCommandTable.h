#pragma once

#include "qxctl/CtlCommands.h"
#include "qxctl/CtlLog.h"

#include <QString>
#include <QStringList>

#include <any>
#include <functional>
#include <vector>

// How a command reaches the traceability record of --log.
enum class CtlLogging {
    None,   // changes nothing on the device: no line
    Around, // one line, with serial number and program version read before and after
    Own,    // the command fills its line from the reads it makes anyway
};

// One command of qxctl: its name, its own options (each takes a value), the parser that reads
// its words once before the port is opened, the runner, and what it needs.
struct CtlCommand {
    // Gives 0, or the exit code of a usage or file error with the message in error.
    using Parser = std::function<int(const CtlCall& call, std::any& arguments, QString& error)>;
    using Runner = std::function<int(CtlContext& context, std::any& arguments, CtlLog::Record& record)>;

    QString name;
    QStringList options;
    Parser parse;
    Runner run;
    // The device must answer before the runner starts. The transfers see to it themselves:
    // the primary initialisation is for a device whose program does not answer.
    bool needsDevice = true;
    CtlLogging logging = CtlLogging::None;
    // The command tells what is wrong with the port library or the port itself, so it runs
    // when either is unusable.
    bool reportsPortProblems = false;
};

// Every command, in the order --help lists them.
const std::vector<CtlCommand>& CtlCommands();
// The command of that name, or null.
const CtlCommand* FindCommand(const QString& name);
