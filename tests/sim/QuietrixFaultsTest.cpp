// The simulated device's handshake time base, its register faults and its log of frames.

#include "TestHost.h"

#include "protocol/QXProtocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qxtest {
namespace {

using namespace QXProtocol;
using Outcome = TestHost::Outcome;

TEST(QuietrixFaults, AcknowledgeHoldsEachLevelForItsTime)
{
    SimPort port;
    TestHost host(port);
    // Both times are in microseconds: how long a level is held, and how long a frame may take. The
    // 0 sets no limit that the command at the end would run into.
    port.Device().SetHandshakeTiming(50, 0);
    // The clock counts nanoseconds, so this is 100 us, twice the hold time; the first read starts
    // from a level that is already due.
    port.Clock().Advance(100'000);
    const bool first = (host.Status() & 0x40) != 0;
    EXPECT_EQ((host.Status() & 0x40) != 0, first) << "read again at once: the same level";
    port.Clock().Advance(50'000);
    EXPECT_NE((host.Status() & 0x40) != 0, first) << "50 us later it may change";
    EXPECT_EQ(host.Command(RegCommand(kReadReg, 0, 3), 0), 9) << "a host that waits for each level";
}

TEST(QuietrixFaults, AFrameThatTakesTooLongIsDropped)
{
    SimPort port;
    TestHost host(port);
    port.Device().SetHandshakeTiming(0, 10'000);
    const auto words = TestHost::FrameWords(RegCommand(kWriteReg, 0, 3), 0x21);
    host.SendWords({words[0]});
    // 10'001'000 ns is 10'001 us, one more than the limit of 10'000 us, and it passes between the
    // first and second word of the frame.
    port.Clock().Advance(10'001'000);
    host.SendWords({words[1], words[2]});
    std::uint16_t answer[2];
    // The answer is not looked at; the drop counter and the unchanged register, still at its
    // default 9, show that the late words were not taken as a write.
    host.ReceiveWords(answer, 2, 100'000);
    EXPECT_EQ(port.Device().PartialFramesDropped(), 1);
    EXPECT_EQ(port.Device().DataRegister(0, 3), 9);
    host.Pulses(33);
    EXPECT_EQ(host.Command(RegCommand(kWriteReg, 0, 3), 0x21), 0x21) << "in time it is taken";
}

TEST(QuietrixFaults, ARegisterThatTakesAnotherValueAnswersIt)
{
    SimPort port;
    TestHost host(port);
    // One write is altered with mask 0x01, so 0x06 is stored as 0x07. The answer reports what was
    // stored, which is how a host can notice.
    port.Device().AlterNextRegisterWrites(1, 0x01);
    EXPECT_EQ(host.Command(RegCommand(kWriteReg, 0, 2), 0x06), 0x07);
    EXPECT_EQ(port.Device().DataRegister(0, 2), 0x07);
    EXPECT_EQ(host.Command(RegCommand(kWriteReg, 0, 2), 0x06), 0x06) << "only the next write";

    port.Device().SetAnswerTopBit(true);
    EXPECT_EQ(host.Command(RegCommand(kReadReg, 0, 2), 0), 0x8006);
    EXPECT_EQ(host.Command(RegCommand(kReadWCR, 0), kReadWCRValue), 50) << "wiper answers stay as they are";
}

TEST(QuietrixFaults, TheLogHoldsEveryFrameReceivedDamagedOnesToo)
{
    SimPort port;
    TestHost host(port);
    auto damaged = TestHost::FrameWords(RegCommand(kWriteReg, 0, 3), 0x21);
    // The flip hits the third word only. Command and value therefore arrive readable and are
    // logged as sent, but the frame no longer passes its check.
    damaged[2] ^= 1;
    host.SendWords(damaged);
    host.Pulses(33);
    port.Clock().Advance(5'000'000);
    ASSERT_TRUE(host.Command(RegCommand(kReadReg, 1, 1), 0));
    const auto& received = port.Device().ReceivedFrames();
    ASSERT_EQ(received.size(), 2u);
    // 0x33 is type 3 in the low bits with register 3 in bits 4-5 and potentiometer 0; 0x52 below
    // is type 2, register 1, potentiometer 1.
    EXPECT_EQ(received[0].command, 0x33);
    EXPECT_EQ(received[0].value, 0x21);
    EXPECT_FALSE(received[0].intact);
    EXPECT_EQ(received[1].command, 0x52);
    EXPECT_TRUE(received[1].intact);
    EXPECT_GE(received[1].atUs - received[0].atUs, 5'000);
    EXPECT_EQ(port.Device().AcceptedFrames().size(), 1u);
    port.Device().ClearReceivedFrames();
    EXPECT_TRUE(port.Device().ReceivedFrames().empty());
}

// The log's lines are formatted for a reader only: while the host reads none (the link's
// category is off) the device writes none, and it writes them again once the host reads.
TEST(QuietrixFaults, TheLogHookHearsLinesOnlyWhileItIsReading)
{
    SimPort port;
    TestHost host(port);
    bool reading = false;
    std::vector<std::string> lines;
    // The second callable is asked again as frames arrive, so changing the flag is enough and the
    // hook need not be set anew. Both hold references to locals of this test.
    port.Device().SetLogHook([&](const std::string& line) { lines.push_back(line); },
                             [&] { return reading; });
    ASSERT_TRUE(host.Command(RegCommand(kReadReg, 1, 1), 0));
    EXPECT_TRUE(lines.empty());
    reading = true;
    ASSERT_TRUE(host.Command(RegCommand(kReadReg, 1, 1), 0));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "received command 0x52 value 0x0000, check ok");
}

} // namespace
} // namespace qxtest
