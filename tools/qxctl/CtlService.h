#pragma once

#include "qxctl/CtlCommands.h"

#include <QStringList>

// The service tests and dumps of qxctl: `test memory|checksum|length|tmp-compare|prg-compare`
// and `dump flash|memory [-o FILE]`.

// Checks the arguments of `test` and `dump` before the device is opened; false with the
// message in error when they are wrong.
bool CheckServiceArguments(const QString& command, const QStringList& args, QString& error);

int CmdTest(CtlContext& context, const QStringList& args);
int CmdDump(CtlContext& context, const QStringList& args);
