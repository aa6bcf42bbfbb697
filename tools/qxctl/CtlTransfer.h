#pragma once

#include "qxctl/CtlCommands.h"
#include "qxctl/CtlLog.h"
#include "service/PrgFile.h"

#include <QString>
#include <QTextStream>

// flash FILE.dsp and primary FILE.dsp: the program file checked as the transfer window checks
// it, then the normal transfer or the primary initialisation, with the window's questions
// asked on the terminal.
struct CtlTransferJob {
    bool primary = false;
    QString path;        // as given
    QString checkedPath; // upper case, cut after ".DSP", as the window names it
    PrgFile::Buffer buffer{};
    PrgFile::Header header;
    bool yes = false;               // --yes: every question answered with yes
    bool progressBar = false;       // the error output is a terminal
    QTextStream* answers = nullptr; // where the J/N answers are read; null: the input
};

// Everything that can be refused before the device is touched: the arguments (usage error),
// questions without a terminal and without --yes (usage error), the program file (file
// error, with the window's German reason). Gives the exit code; the message is in error.
int PrepareFlash(const CtlCall& call, CtlTransferJob& job, QString& error);
int PreparePrimary(const CtlCall& call, CtlTransferJob& job, QString& error);

// Runs the prepared transfer on the device. Results go to the output, failures to the error
// output. The serial number, the program versions before and after and the result go into
// record, from the reads the transfer makes anyway.
int CmdTransfer(CtlContext& context, CtlTransferJob& job, CtlLog::Record& record);
