#pragma once

#include "qxctl/CtlCommands.h"

#include <QString>
#include <QStringList>

// load-set and save-set: a parameter set to the device and the device into a set, as the
// window's tree transfers them. The set is named as the tree names it (a set of the data
// folder's list) or given as a file: an argument ending in ".par" or holding a '/'.

bool IsSetCommand(const QString& command);
bool CheckSetArguments(const QString& command, const QStringList& args, QString& error);

// Before the device is opened: the set must be in the list, and a set to send must be readable
// and whole. Gives 0, or the file-error code with the message in error; other commands pass.
int CheckSetSource(const QString& command, const QStringList& args, QString& error);

int CmdLoadSet(CtlContext& context, const QStringList& args);
int CmdSaveSet(CtlContext& context, const QStringList& args);
