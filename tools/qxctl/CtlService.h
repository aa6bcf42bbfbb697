#pragma once

#include "qxctl/CtlCommands.h"

#include <QString>

#include <cstdint>

// The service tests and dumps of qxctl: `test memory|checksum|length|tmp-compare|prg-compare`
// and `dump flash|memory [-o FILE]`.

struct CtlTestArguments {
    enum class Test { Memory, Checksum, Length, TmpCompare, PrgCompare };
    Test test = Test::Memory;
    QString name;
};

struct CtlDumpArguments {
    std::int32_t command = 0;
    QString kind;
    QString file; // empty: to the output
};

int ParseTest(const CtlCall& call, CtlTestArguments& arguments, QString& error);
int ParseDump(const CtlCall& call, CtlDumpArguments& arguments, QString& error);

int CmdTest(CtlContext& context, const CtlTestArguments& arguments);
int CmdDump(CtlContext& context, const CtlDumpArguments& arguments);
