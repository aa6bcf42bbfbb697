// The simulated device on the wire: presence, frames, answers and recovery from faults.

#include "TestHost.h"

#include "protocol/QXProtocol.h"

#include <gtest/gtest.h>

namespace qxtest {
namespace {

using namespace QXProtocol;
using Outcome = TestHost::Outcome;

// A fresh port with no earlier traffic, so the acknowledge line has to change under the host's
// pulses alone.
TEST(QuietrixWire, IdleDeviceAnswersThePresenceCheck)
{
    SimPort port;
    TestHost host(port);
    EXPECT_TRUE(host.Present());
}

TEST(QuietrixWire, RegisterAndWiperWritesReadBack)
{
    SimPort port;
    TestHost host(port);
    // The answer to a write carries the written value; the later read and the look into the device
    // confirm that it was also stored.
    EXPECT_EQ(host.Command(RegCommand(kWriteReg, 0, 2), 0xA7), 0xA7);
    EXPECT_EQ(host.Command(RegCommand(kReadReg, 0, 2), 0), 0xA7);
    EXPECT_EQ(port.Device().DataRegister(0, 2), 0xA7);

    // The value is masked before it is sent: 70 & 0x3F is 6, so the answer, the read and the
    // device must all show 6.
    EXPECT_EQ(host.Command(RegCommand(kWriteWCR, 1), 70 & 0x3F), 6);
    EXPECT_EQ(host.Command(RegCommand(kReadWCR, 1), kReadWCRValue), 6);
    EXPECT_EQ(port.Device().Wiper(1), 6);
    EXPECT_EQ(port.Device().Wiper(0), 50) << "other wipers untouched";
}

TEST(QuietrixWire, VersionRequestAnswersProgramAndModuleVersion)
{
    SimPort port;
    TestHost host(port);
    EXPECT_EQ(host.Command(CodeCommand(kFunction, 0), 0), 0x0217);
    EXPECT_EQ(port.Device().VersionWord(), 0x0217);
}

TEST(QuietrixWire, DamagedAnswerFailsTheCheckAndTheRetryWorks)
{
    SimPort port;
    TestHost host(port);
    // One answer is spoilt, and Exchange makes a single attempt, so the wrong check becomes
    // visible; Command would retry and hide it.
    port.Device().DamageNextAnswers(1);
    EXPECT_EQ(host.Exchange(RegCommand(kReadWCR, 0), kReadWCRValue).outcome, Outcome::BadCheck);
    // No pulses after a wrong check: the device is listening again by itself.
    const auto retry = host.Exchange(RegCommand(kReadWCR, 0), kReadWCRValue);
    EXPECT_EQ(retry.outcome, Outcome::Ok);
    EXPECT_EQ(retry.words[0], 50);
}

TEST(QuietrixWire, DroppedFrameGetsNoAnswerAndChangesNothing)
{
    SimPort port;
    TestHost host(port);
    port.Device().DropNextFrames(1);
    EXPECT_EQ(host.Exchange(RegCommand(kWriteReg, 2, 2), 0x55).outcome, Outcome::Missing);
    EXPECT_EQ(port.Device().DataRegister(2, 2), 2);

    // After a missing answer the pulses come before the next frame, in the order that Command
    // keeps.
    host.Pulses(33);
    const auto retry = host.Exchange(RegCommand(kWriteReg, 2, 2), 0x55);
    EXPECT_EQ(retry.outcome, Outcome::Ok);
    EXPECT_EQ(retry.words[0], 0x55);
    // The dropped frame counts as accepted too, so the two exchanges give two entries.
    EXPECT_EQ(port.Device().AcceptedFrames().size(), 2u);
}

TEST(QuietrixWire, FrameWithWrongCheckValueIsIgnored)
{
    SimPort port;
    TestHost host(port);
    auto words = TestHost::FrameWords(RegCommand(kWriteReg, 0, 3), 0x21);
    // Flipping one bit of the last word spoils only the check value; command and data stay as they
    // were built.
    words[2] ^= 1;
    host.SendWords(words);
    std::uint16_t answer[2];
    EXPECT_FALSE(host.ReceiveWords(answer, 2, 100'000));
    EXPECT_EQ(port.Device().DataRegister(0, 3), 9);
    host.Pulses(33);
    EXPECT_EQ(host.Command(RegCommand(kReadReg, 0, 3), 0), 9);
}

TEST(QuietrixWire, PulsesAfterAFrameCutOffResynchronise)
{
    const auto full = TestHost::FrameWords(RegCommand(kWriteReg, 3, 1), 0x17);
    // The frame has 48 bits; it is cut after 16 or 32 of them, which leaves 32 or 16 outstanding,
    // fewer than the 33 pulses that follow.
    for (std::size_t sent : {1u, 2u}) {
        SCOPED_TRACE(sent);
        // Each length gets a new device, so the count of 1 and the register value cannot stem from
        // the round before.
        SimPort port;
        TestHost host(port);
        host.SendWords({full.begin(), full.begin() + static_cast<std::ptrdiff_t>(sent)});
        host.Pulses(33);
        EXPECT_EQ(port.Device().ResyncCount(), 1);
        EXPECT_EQ(host.Exchange(RegCommand(kWriteReg, 3, 1), 0x17).outcome, Outcome::Ok);
        EXPECT_EQ(port.Device().DataRegister(3, 1), 0x17);
    }
}

TEST(QuietrixWire, WithoutVoltageNothingReactsUntilPowerReturns)
{
    SimPort port;
    TestHost host(port);
    port.Device().SetNoVoltage(true);
    EXPECT_TRUE(host.Status() & 0x80);
    EXPECT_FALSE(host.Present());
    EXPECT_EQ(host.Exchange(RegCommand(kReadWCR, 0), kReadWCRValue).outcome, Outcome::Missing);

    // Recording starts after the exchange above, whose writes would otherwise be in the log that
    // must hold reads only.
    port.StartRecording();
    EXPECT_EQ(host.PrimaryBoot({1, 2, 3, 4}), 150);
    for (const auto& access : port.Log())
        EXPECT_FALSE(access.write);

    port.Device().SetNoVoltage(false);
    EXPECT_FALSE(host.Status() & 0x80);
    EXPECT_TRUE(host.Present());
    // The wiper still has the 50 it started with: the failed exchange and the refused upload left
    // no trace.
    EXPECT_EQ(host.Command(RegCommand(kReadWCR, 0), kReadWCRValue), 50);
}

} // namespace
} // namespace qxtest
