#pragma once

#include "qxctl/CtlCommandTable.h"
#include "qxctl/CtlCommands.h"

#include <QString>
#include <QStringList>

#include <optional>

// qxctl's own options. They may stand before and after the command, as with getopt; "--" ends
// the options, so that a name beginning with '-' can follow.
struct CtlOptions {
    QString portio;
    std::optional<int> port;
    QString trace;
    QString log;
    bool json = false;
    bool yes = false;
    bool help = false;
    bool version = false;
};

struct CtlCommandLine {
    CtlOptions options;
    // The command's name as given (empty when none was) and its row (null when unknown).
    QString name;
    const CtlCommand* command = nullptr;
    // Its operands and own options, and all its words as they stood, for the record of --log.
    CtlCall call;
    QStringList words;

    QString Text() const;
};

// Sorts the line into options, command and the command's words; false with the message in
// error when an option is unknown, lacks its value or contradicts another. Nothing after an
// unknown command is read.
std::optional<CtlCommandLine> ParseCommandLine(const QStringList& args, QString& error);

// The names of qxctl's own options in the order --help lists them, and whether each takes a
// value, for the completion.
struct CtlOptionName {
    QString name;
    bool takesValue = false;
};
QList<CtlOptionName> GlobalOptions();
