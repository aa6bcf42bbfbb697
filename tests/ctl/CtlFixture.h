#pragma once
// qxctl in process: the simulated device on the virtual clock, output and error output
// caught in strings.

#include "SimPort.h"
#include "protocol/CommandByte.h"

#include "qxctl/Qxctl.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <gtest/gtest.h>

struct CtlTestSettings final : IPortSettings {
    int GetPort() const override { return 0x378; }
    int GetPortIndex() const override { return 0; }
};

// Write-register frames carry type 3 in the low bits of the command byte.
constexpr std::uint8_t kWriteRegType = 3;
constexpr std::uint8_t kWriteWcrType = 1;

class QxctlTest : public ::testing::Test {
protected:
    int Run(const QStringList& args)
    {
        out.clear();
        err.clear();
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        QTextStream answerStream(&answers);
        CtlEnvironment environment{ioPort ? ioPort : &port, &port.Clock(), &settings};
        environment.inputIsTerminal = inputIsTerminal;
        environment.errorIsTerminal = errorIsTerminal;
        environment.answers = &answerStream;
        const int code = RunQxctl(args, environment, outStream, errStream);
        outStream.flush();
        errStream.flush();
        return code;
    }

    QJsonObject Json() const { return QJsonDocument::fromJson(out.toUtf8()).object(); }

    int Writes()
    {
        int writes = 0;
        for (const auto& frame : port.Device().AcceptedFrames()) {
            const auto type = QXProtocol::SplitCommand(frame.command).type;
            writes += type == kWriteRegType || type == kWriteWcrType || type == 4;
        }
        return writes;
    }

    qxtest::SimPort port;
    CtlTestSettings settings;
    QString out;
    QString err;
    // The terminal of flash and primary: by default neither input nor error output is one.
    qx::IPortIO* ioPort = nullptr; // a port in front of the simulated one
    bool inputIsTerminal = false;
    bool errorIsTerminal = false;
    QString answers; // the J/N lines typed
};
