#pragma once

#include "qxctl/CtlCommands.h"

#include <QString>

struct CtlCheckArguments {
    int exchanges = 50;
};

// check [--count N]: the connection check, finding by finding, with a fix for every problem.
int ParseCheck(const CtlCall& call, CtlCheckArguments& arguments, QString& error);
int CmdCheck(CtlContext& context, const CtlCheckArguments& arguments);
// The check's report when no port library could be loaded: that is its only finding.
int PrintCheckWithoutLibrary(QTextStream& out, bool json, const QString& name, const QString& loadError);
