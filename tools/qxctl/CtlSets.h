#pragma once

#include "qxctl/CtlCommands.h"
#include "sets/NodeFilesUnit.h"

#include <QString>

// load-set and save-set: a parameter set to the device and the device into a set, as the
// window's tree transfers them. The set is named as the tree names it (a set of the data
// folder's list) or given as a file: an argument ending in ".par" or holding a '/'.

// A set of the list (name given) or a set file named directly (name empty).
struct CtlSetPlace {
    QString name;
    QString path;
};

struct CtlLoadSetArguments {
    CtlSetPlace place;
    TNodeRec rec;
};

struct CtlSaveSetArguments {
    CtlSetPlace place;
};

// Before the device is opened: the set must be in the list, and a set to send must be readable
// and whole, a set to fill must not be a device or a FIFO. Gives 0, or the code of a usage or
// file error with the message in error.
int ParseLoadSet(const CtlCall& call, CtlLoadSetArguments& arguments, QString& error);
int ParseSaveSet(const CtlCall& call, CtlSaveSetArguments& arguments, QString& error);

int CmdLoadSet(CtlContext& context, const CtlLoadSetArguments& arguments);
int CmdSaveSet(CtlContext& context, const CtlSaveSetArguments& arguments);
