#pragma once

#include "model/Rules.h"
#include "qxctl/DeviceAccess.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>
#include <vector>

struct CtlEnvironment;

namespace qx {
class IPerformanceCounter;
class IPortIO;
} // namespace qx

// The commands of qxctl on an open device. Each gives its exit code; usage errors are found
// before anything is sent.
struct CtlContext {
    DeviceAccess& device;
    QTextStream& out;
    QTextStream& err;
    bool json = false;
    // The error output is a terminal: long commands draw a progress bar there.
    bool progress = false;
    // The port under the link, and where its library came from, for the connection check.
    qx::IPortIO* port = nullptr;
    qx::IPerformanceCounter* counter = nullptr;
    QString libraryName;
    QString libraryPath;
};

// One of a command's own options as it stood on the line; the value is missing when the
// option was the last word.
struct CtlOptionValue {
    QString name;
    std::optional<QString> value;
};

// A command's words with qxctl's own options taken out, as its parser reads them once before
// the port is opened.
struct CtlCall {
    QString command;
    QStringList operands;
    QList<CtlOptionValue> options;
    bool yes = false;
    const CtlEnvironment* environment = nullptr;
};

// The value of the command's option name, left empty when the option was not given; false
// when it was given twice or without its value.
bool SingleOptionValue(const CtlCall& call, const QString& name, std::optional<QString>& value);

struct CtlNoArguments {};

struct CtlGetArguments {
    std::vector<qxmodel::ParameterId> ids;
};

using CtlAssignment = qxmodel::Assignment;

struct CtlSetArguments {
    std::vector<CtlAssignment> assignments;
};

struct CtlLiveArguments {
    int count = -1; // until interrupted
};

struct CtlSerialArguments {
    int serial = 0;
};

// The parsers give 0, or the exit code of a usage or file error with the message in error.
int ParseInfo(const CtlCall& call, CtlNoArguments& arguments, QString& error);
int ParseGet(const CtlCall& call, CtlGetArguments& arguments, QString& error);
// set NAME=VALUE... or set --file FILE: the file's NAME=VALUE lines (blank lines and lines
// starting with '#' are skipped).
int ParseSet(const CtlCall& call, CtlSetArguments& arguments, QString& error);
int ParseLive(const CtlCall& call, CtlLiveArguments& arguments, QString& error);
int ParseSerial(const CtlCall& call, CtlSerialArguments& arguments, QString& error);

int CmdInfo(CtlContext& context);
int CmdGet(CtlContext& context, const CtlGetArguments& arguments);
int CmdSet(CtlContext& context, const CtlSetArguments& arguments);
int CmdLive(CtlContext& context, const CtlLiveArguments& arguments);
int CmdSerial(CtlContext& context, const CtlSerialArguments& arguments);
