#pragma once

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

// Builds program files byte by byte from the documented layout, with its own copy of the
// constants and of the key-stream step, so that a reader sharing a mistake with the packer
// cannot pass.
struct DspFile {
    static constexpr std::uint16_t kMask[4] = {0x3C5A, 0x7E81, 0x1F2E, 0x6D93};
    static constexpr std::uint16_t kKeyAddend = 0x5A3C;
    static constexpr std::uint16_t kPolyMask = 0xB400;

    static std::uint16_t Step(std::uint16_t x)
    {
        const bool out = x & 1;
        x = static_cast<std::uint16_t>(x >> 1);
        return out ? static_cast<std::uint16_t>(x ^ kPolyMask) : x;
    }

    // A program of n words whose version (low byte of word 0) is `version`; word 1 and word 5
    // carry distinct values, so OrgLen shows which was taken.
    static std::vector<std::uint16_t> Code(std::size_t n, std::uint8_t version = 7)
    {
        std::vector<std::uint16_t> code(n);
        for (std::size_t i = 0; i < n; ++i)
            code[i] = static_cast<std::uint16_t>(0x2F11 * (i + 1) + (i << 7));
        code[0] = static_cast<std::uint16_t>(0x3C00 | version);
        if (n > 1)
            code[1] = 1111;
        if (n > 5)
            code[5] = 5555;
        return code;
    }

    std::vector<std::uint16_t> code = Code(16);
    std::uint16_t endWord = 0;
    std::uint16_t type = 2;
    std::uint16_t offset = 400;
    std::optional<std::uint16_t> gesLen;  // header word instead of code.size()
    std::optional<std::uint16_t> sum;     // header word instead of the true sum
    std::string version = "V 1.07";
    std::string date = "15.12.2026";
    std::string company = "Testfirma";
    std::string remark[4] = {"eins", "zwei", "drei", "vier"};
    std::optional<std::size_t> size;     // the file's size instead of whole blocks

    std::uint16_t TrueSum() const
    {
        std::uint16_t s = 0;
        for (std::uint16_t w : code)
            s = static_cast<std::uint16_t>(s + w);
        return s;
    }

    QByteArray Bytes() const
    {
        const std::size_t used = std::max<std::size_t>(offset + 2 * code.size() + 2, 312);
        QByteArray b(static_cast<qsizetype>(size.value_or((used + 127) / 128 * 128)), '\0');
        if (static_cast<std::size_t>(b.size()) < used)
            b.resize(static_cast<qsizetype>(used));
        const std::uint16_t sumWord = sum.value_or(TrueSum());
        const std::uint16_t words[4] = {gesLen.value_or(static_cast<std::uint16_t>(code.size())), sumWord, type,
                                        offset};
        for (int k = 0; k < 4; ++k) {
            const auto m = static_cast<std::uint16_t>(words[k] ^ kMask[k]);
            b[2 * k] = static_cast<char>(m & 0xFF);
            b[2 * k + 1] = static_cast<char>(m >> 8);
        }
        auto text = [&b](int pos, const std::string& t) {
            b[pos] = static_cast<char>(t.size());
            for (std::size_t i = 0; i < t.size(); ++i)
                b[pos + 1 + static_cast<int>(i)] = t[i];
        };
        text(8, version);
        text(21, date);
        text(38, company);
        text(71, remark[0]);
        text(151, remark[1]);
        text(231, remark[2]);
        text(311, remark[3]);
        auto key = static_cast<std::uint16_t>(sumWord + kKeyAddend);
        for (std::size_t i = 0; i < code.size(); ++i) {
            const auto s = static_cast<std::uint16_t>(code[i] ^ key);
            b[static_cast<int>(offset + 2 * i)] = static_cast<char>(s >> 8);
            b[static_cast<int>(offset + 2 * i + 1)] = static_cast<char>(s & 0xFF);
            key = Step(key);
        }
        const std::size_t end = offset + 2 * code.size();
        b[static_cast<int>(end)] = static_cast<char>(endWord >> 8);
        b[static_cast<int>(end + 1)] = static_cast<char>(endWord & 0xFF);
        if (size)
            b.resize(static_cast<qsizetype>(*size));
        return b;
    }
};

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
    bool EscapePressed() override { return pressAt > 0 && ++asked == pressAt; }
};

struct PortSettings378 final : IPortSettings {
    int GetPort() const override { return 0x378; }
    int GetPortIndex() const override { return 0; }
};

class TestServiceHost final : public IServiceHost {
public:
    TestServiceHost(TSendReceive& link, RecordingStatus& status, CountingPollTimer& timer)
        : link_(link), status_(status), timer_(timer) {}

    QWidget* Owner() override { return &owner; }
    TSendReceive& Link() override { return link_; }
    IStatusBar& StatusBar() override { return status_; }
    IPollTimer& PollTimer() override { return timer_; }
    void VerbindungClearMsg() override { ++connectionCleared; }
    void ShowProgramVersion(const QString& text) override { programVersion = text; }
    void ShowSerialNumber(const QString& text) override { serialNumber = text; }
    void LockInput(bool locked) override
    {
        lockDepth += locked ? 1 : -1;
        maxLockDepth = std::max(maxLockDepth, lockDepth);
    }

    QWidget owner;
    int connectionCleared = 0;
    QString programVersion;
    QString serialNumber;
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

    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = DspFolder() + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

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
