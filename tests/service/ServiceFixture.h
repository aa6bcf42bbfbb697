#pragma once

#include "DspFile.h"
#include "SimPort.h"

#include "link/LinkInterfaces.h"
#include "link/QXSendReceiveUtil.h"
#include "platform/MessageScript.h"
#include "service/ServiceHost.h"
#include "shell/Globals.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qxtest {

// Keeps the current text in message and the full history in messages. ClearMessage empties only
// the current text, so a test can still find a result that was shown and then cleared.
struct RecordingStatus final : IStatusBar {
    QStringList messages;
    QString message;
    std::vector<int> progressInits;
    std::vector<int> progressCounts;
    int progressDone = 0;
    int clears = 0;

    std::function<void(const QString&)> onMessage;

    void ShowMessage(const QString& text) override
    {
        messages << text;
        message = text;
        // Called after both records are updated, so the hook already sees the new text in them.
        if (onMessage)
            onMessage(text);
    }
    void ClearMessage() override
    {
        message.clear();
        ++clears;
    }
    void ShowPort(const QString&) override {}
    void ProgressInit(int total) override { progressInits.push_back(total); }
    void ProgressIncrement(int) override {}
    void ProgressCount(int count) override { progressCounts.push_back(count); }
    void ProgressDone() override { ++progressDone; }
};

// Starts as running and has no real timer behind it. It counts the calls and remembers which came
// last.
struct CountingPollTimer final : IPollTimer {
    int on = 0;
    int off = 0;
    bool running = true;
    void TimerOn() override
    {
        ++on;
        running = true;
    }
    void TimerOff() override
    {
        ++off;
        running = false;
    }
};

// Escape "pressed" when the link asks for the n-th time (0: never).
struct ScriptedEscape final : IEscapeKey {
    int pressAt = 0;
    int asked = 0;
    // Questions are counted only once pressAt is set, because && skips the increment while it is
    // 0. The key reads as pressed for exactly one question; those after it get false again.
    bool EscapePressed() override { return pressAt > 0 && ++asked == pressAt; }
};

// Fixed values, so the link does not depend on a settings file.
struct PortSettings378 final : IPortSettings {
    int GetPort() const override { return 0x378; }
    int GetPortIndex() const override { return 0; }
};

// Holds references only, so the link, status bar and timer must outlive it.
class TestServiceHost final : public IServiceHost {
public:
    TestServiceHost(TSendReceive& link, RecordingStatus& status, CountingPollTimer& timer)
        : link_(link)
        , status_(status)
        , timer_(timer)
    {
    }

    QWidget* Owner() override { return &owner; }
    TSendReceive& Link() override { return link_; }
    IStatusBar& StatusBar() override { return status_; }
    IPollTimer& PollTimer() override { return timer_; }
    void VerbindungClearMsg() override { ++connectionCleared; }
    void ShowProgramVersion(const QString& text) override { programVersion = text; }
    void ShowSerialNumber(const QString& text) override { serialNumber = text; }
    void ShowResult(const QString& text) override
    {
        // Goes to the status bar as well as to results, so a test can tell a command's results
        // from other status messages.
        status_.ShowMessage(text);
        results << text;
    }
    void LockInput(bool locked) override
    {
        // Counts nesting: balanced calls return to 0, and maxLockDepth still tells afterwards that
        // the input was locked at some time.
        lockDepth += locked ? 1 : -1;
        maxLockDepth = std::max(maxLockDepth, lockDepth);
    }

    // Parent for the windows under test. A window that is still its child when the host goes is
    // deleted with it.
    QWidget owner;
    int connectionCleared = 0;
    QString programVersion;
    QString serialNumber;
    QStringList results;
    int lockDepth = 0;
    int maxLockDepth = 0;

private:
    TSendReceive& link_;
    RecordingStatus& status_;
    CountingPollTimer& timer_;
};

// The service commands on the simulated device, on the virtual clock, with a data folder of
// their own.
class ServiceTest : public ::testing::Test {
protected:
    // The data folder is set up before the link and host are created. AppDataFolder is global, so
    // each test points it at its own temporary folder.
    ServiceTest()
    {
        AppDataFolder = dir.path() + QStringLiteral("/Quietrix");
        QDir().mkpath(DspFolder());
        LinkServices services;
        services.port = &port;
        services.counter = &port.Clock();
        services.settings = &settings;
        services.status = &status;
        services.timer = &timer;
        services.escape = &escape;
        link = std::make_unique<TSendReceive>(services);
        status.messages.clear(); // the link's greeting
        host = std::make_unique<TestServiceHost>(*link, status, timer);
    }

    QString DspFolder() const { return AppDataFolder + QStringLiteral("/DspBin"); }

    // Replaces an existing file of that name and returns the full path. The file is closed on
    // return, so the bytes are on disk for the caller. EXPECT is used because ASSERT cannot stand
    // in a function that returns a value.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = DspFolder() + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Declared first and so destroyed last, which keeps the folder in place until the other
    // members are gone.
    QTemporaryDir dir;
    SimPort port;
    PortSettings378 settings;
    RecordingStatus status;
    CountingPollTimer timer;
    ScriptedEscape escape;
    std::unique_ptr<TSendReceive> link;
    std::unique_ptr<TestServiceHost> host;
    qx::MessageScript script;
};

} // namespace qxtest
