#pragma once

#include "model/DeviceAccess.h"

#include <QStringList>
#include <QTextStream>

// The commands of qxctl on an open device. Each gives its exit code; usage errors are found
// before anything is sent.
struct CtlContext {
    qxmodel::DeviceAccess& device;
    QTextStream& out;
    QTextStream& err;
    bool json = false;
    // The error output is a terminal: long commands draw a progress bar there.
    bool progress = false;
};

// Checks a command's own arguments before the device is opened; false with the message in
// error when they are wrong.
bool CheckCommandArguments(const QString& command, const QStringList& args, QString& error);

// set --file FILE: replaces the arguments by the file's NAME=VALUE lines (blank lines and
// lines starting with '#' are skipped). Gives the exit code: 0, or with the message in error
// the code of a usage or file error.
int ExpandSetFile(QStringList& args, QString& error);

int CmdInfo(CtlContext& context);
int CmdGet(CtlContext& context, const QStringList& names);
int CmdSet(CtlContext& context, const QStringList& assignments);
int CmdLive(CtlContext& context, const QStringList& args);
int CmdSerial(CtlContext& context, const QStringList& args);
