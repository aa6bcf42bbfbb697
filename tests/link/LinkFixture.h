/*
 * Runs the link against a simulated port and clock, with small fakes for the other services it is
 * given. LinkTest hands the addresses of these objects to TSendReceive; a test then drives the
 * link and reads the outcome from the port or from what the fakes recorded. Settings and the
 * stored set can be changed by a test before or between calls.
 */
#pragma once

#include "SimPort.h"

#include "link/QXSendReceiveUtil.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace qxtest {

struct FakeSettings : IPortSettings {
    int port = 0x378;
    int portIndex = 0;
    int GetPort() const override { return port; }
    int GetPortIndex() const override { return portIndex; }
};

// A selected stored set, as the tree will offer it.
struct FakeNodes : INodeAccess {
    bool storedSelected = false;
    bool force = false;
    std::map<std::pair<int, int>, int> words;
    int wipers[3] = {50, 10, 10};
    int changes = 0;

    // With force set, StoredSetSelected still reports the selection while the reads and writes
    // below refuse and return false.
    bool Serves() const { return storedSelected && !force; }
    bool StoredSetSelected() const override { return storedSelected; }
    bool WertToNode(std::uint8_t poti, std::uint8_t reg, int wert) override
    {
        if (!Serves())
            return false;
        words[{poti, reg}] = wert;
        ++changes;
        return true;
    }
    bool WertFromNode(std::uint8_t poti, std::uint8_t reg, int& wert) override
    {
        if (!Serves())
            return false;
        // The map creates a missing entry, so a word not written before reads as 0 and still
        // counts as success.
        wert = words[{poti, reg}];
        return true;
    }
    bool WCRToNode(std::uint8_t poti, int wert) override
    {
        if (!Serves() || poti > 2)
            return false;
        wipers[poti] = wert;
        ++changes;
        return true;
    }
    bool WCRFromNode(std::uint8_t poti, int& wert) override
    {
        if (!Serves() || poti > 2)
            return false;
        wert = wipers[poti];
        return true;
    }
    bool XFRToNode() override { return Serves(); }
};

struct RecordingStore : IDelayedStore {
    std::vector<std::pair<int, int>> calls;
    void Setzen(std::uint8_t poti, std::uint16_t wert) override { calls.emplace_back(poti, wert); }
};

struct CountingTimer : IPollTimer {
    int on = 0;
    int off = 0;
    void TimerOn() override { ++on; }
    void TimerOff() override { ++off; }
};

// Records every message box and answers OK/Yes; the link's faults, told to it as the link's
// report, are recorded as the window shows them (an error box with OK).
class MessageRecorder : public ILinkReport {
public:
    MessageRecorder()
    {
        // The handler captures this, so the recorder must stay in place while it is installed; the
        // destructor puts the replaced handler back. A copy would restore it a second time.
        previous_ = qx::SetMessageHandler([this](const qx::MessageRequest& r) {
            boxes.push_back(r);
            return (r.buttons & qx::Btn::Yes) ? qx::ModalResult::Yes : qx::ModalResult::OK;
        });
    }
    ~MessageRecorder() override { qx::SetMessageHandler(std::move(previous_)); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void ReportError(const QString& text) override
    {
        boxes.push_back({text, qx::MsgType::Error, qx::Btn::OK});
    }

    std::vector<qx::MessageRequest> boxes;

private:
    qx::MessageHandler previous_;
};

// Strobe rises a sent command frame causes: a data bit 0 after a 1 sets control bit 0.
inline int SendStrobeRises(std::uint8_t command, std::uint16_t value)
{
    std::uint16_t words[3];
    TSendReceive::BuildCommandFrame(command, value, words);
    int rises = 0;
    bool previous = true; // the strobe rests high before a send
    // The previous bit carries over from word to word. For command 0x06 with value 0 the words are
    // 0x0699, 0x0000 and 0xA503: four falls, none (the line is already 0), then four, so 8.
    for (const std::uint16_t word : words) {
        for (int bit = 0; bit < 16; ++bit) {
            const bool current = ((word >> bit) & 1u) != 0;
            rises += (!current && previous) ? 1 : 0;
            previous = current;
        }
    }
    return rises;
}

// The link on the simulated device, on the virtual clock.
class LinkTest : public ::testing::Test {
protected:
    LinkTest() { MakeLink(); }

    void MakeLink()
    {
        // The old link must go first: assigning over it would run its destructor after the new
        // constructor, and its port writes would follow the new link's.
        link.reset();
        LinkServices services;
        services.port = &port;
        services.counter = &port.Clock();
        services.settings = &settings;
        services.nodes = &nodes;
        services.timer = &timer;
        services.delayedStore = &store;
        services.report = &messages;
        link = std::make_unique<TSendReceive>(services);
    }

    SimPort port;
    FakeSettings settings;
    FakeNodes nodes;
    CountingTimer timer;
    RecordingStore store;
    MessageRecorder messages;
    // Declared last and so destroyed first, while the services it points to still exist.
    std::unique_ptr<TSendReceive> link;
};

} // namespace qxtest
