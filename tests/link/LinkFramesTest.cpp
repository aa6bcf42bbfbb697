/*
 * Checks the frames the link exchanges with the device, from the check value and the three command
 * words up to whole commands with retries. The first tests call static functions alone; the others
 * send through the simulated device, which can drop frames or damage answers. Strobe pulses and
 * virtual time then show which path the link took, since a repaired error leaves no trace in the
 * result.
 */
#include "LinkFixture.h"

#include "protocol/QXProtocol.h"

#include <cstring>

namespace qxtest {
namespace {

// The third argument is the start value: with no bytes it comes back unchanged, 1234 being 0x04D2.
std::uint16_t Crc(const std::vector<std::uint8_t>& bytes)
{
    return TSendReceive::CalcCRC(bytes.data(), bytes.size(), 1234, 0xC003);
}

TEST(CheckValue, KnownValues)
{
    EXPECT_EQ(Crc({'a', 'b', 'c'}), 0x4D86);
    EXPECT_EQ(Crc({}), 0x04D2);
}

// The check goes in low byte first. This zero remainder lets a receiver test data and check in one
// pass, without separating them.
TEST(CheckValue, DataFollowedByItsOwnCheckGivesZero)
{
    const std::vector<std::vector<std::uint8_t>> samples = {
        {}, {0x00}, {0xFF}, {0x06, 0x00, 0x00}, {'a', 'b', 'c'}, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}};
    // Taken by value because the check bytes are appended to the sample.
    for (auto bytes : samples) {
        const std::uint16_t crc = Crc(bytes);
        bytes.push_back(static_cast<std::uint8_t>(crc & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(crc >> 8));
        EXPECT_EQ(Crc(bytes), 0) << bytes.size();
    }
}

TEST(CommandFrame, VersionRequestWords)
{
    std::uint16_t words[3];
    TSendReceive::BuildCommandFrame(0x06, 0x0000, words);
    EXPECT_EQ(words[0], 0x0699);
    EXPECT_EQ(words[1], 0x0000);
    EXPECT_EQ(words[2], 0xA503);
}

using Frames = LinkTest;

TEST_F(Frames, VersionRequestReachesTheDeviceAndIsAnswered)
{
    bool fehler = true;
    const std::uint16_t version = link->QX_Function(0, 0, fehler);
    EXPECT_FALSE(fehler);
    EXPECT_EQ(version, port.Device().VersionWord());
    ASSERT_FALSE(port.Device().AcceptedFrames().empty());
    EXPECT_EQ(port.Device().AcceptedFrames().back().command, 0x06);
}

// 37 is not a palindrome in six bits: read in the opposite order it would give 41.
TEST_F(Frames, ReceivedWordsArriveLeastSignificantBitFirst)
{
    // The device answers the wiper it holds; 0b100101 checks bit order both ways.
    port.Device().SetWiper(1, 37);
    bool fehler = true;
    EXPECT_EQ(link->ReadWCR(1, fehler), 37);
    EXPECT_FALSE(fehler);
}

TEST_F(Frames, DamagedAnswerIsRetriedWithoutClockPulses)
{
    port.Device().DamageNextAnswers(1);
    port.ResetCounters();
    bool fehler = true;
    EXPECT_EQ(link->ReadReg(3, 1, fehler), 4);
    EXPECT_FALSE(fehler);
    // 0xD2 is the read command for (3, 1): 3 shifted left by 6, 1 shifted left by 4, plus 2.
    const int send = SendStrobeRises(0xD2, 0);
    EXPECT_EQ(port.StrobePulses(), 2 * (send + 32)) << "two frames, two answers of 32 bits, nothing else";
}

TEST_F(Frames, MissingAnswerIsFollowedByThirtyThreePulses)
{
    port.Device().DropNextFrames(1);
    port.ResetCounters();
    bool fehler = true;
    EXPECT_EQ(link->ReadReg(3, 1, fehler), 4);
    EXPECT_FALSE(fehler);
    const int send = SendStrobeRises(0xD2, 0);
    // The lost frame costs its send and 33 pulses, the retry its send and the 32 answer bits. A
    // damaged answer has already been clocked in, so it needs no such pulses.
    EXPECT_EQ(port.StrobePulses(), (send + 33) + (send + 32));
}

TEST_F(Frames, MissingAnswerCostsTheAnswerTimeoutAndThePulses)
{
    port.Device().DropNextFrames(1);
    bool fehler = true;
    link->ReadReg(3, 1, fehler);
    // Within a device-clocked send and a 100 ms timeout, 33 pulses of >= 202 us, one answer.
    const auto us = port.Clock().NowUs();
    // The lower bound is 100,000 + 6,666 + 6,464 = 113,130 us; the rest up to 130,000 leaves room
    // for both sends.
    EXPECT_GT(us, 100'000 + 33 * 202 + 32 * 202);
    EXPECT_LT(us, 130'000);
}

// Every command after ten lost frames, and after nine: the documented results.
TEST_F(Frames, CommandsSucceedOnTheTenthAttemptAndFailAfterTen)
{
    // Commands report failure differently, by a flag or by a negative result; each row reduces
    // that to one form. ReadWCR and QX_Function return 0 on failure, so there the flag alone
    // tells. The rows share one device: ReadWCR expects 50 and must run before WriteWCR stores 33.
    struct Outcome {
        std::int32_t result;
        bool failed;
    };
    using Command = std::function<Outcome(TSendReceive&)>;
    // clang-format off
    const std::vector<std::tuple<const char*, Command, std::int32_t, std::int32_t>> cases = {
        {"ReadWCR", [](TSendReceive& l) { bool f; auto r = l.ReadWCR(0, f); return Outcome{r, f}; }, 50, 0},
        {"WriteWCR", [](TSendReceive& l) { auto r = l.WriteWCR(0, 33); return Outcome{r, r < 0}; }, 33, -1},
        {"ReadReg", [](TSendReceive& l) { bool f; auto r = l.ReadReg(0, 3, f); return Outcome{r, f}; }, 9, -1},
        {"WriteQXStat",
         [](TSendReceive& l) { bool c; auto r = l.WriteQXStat(0, 2, 0x1234, c); return Outcome{r, !c}; }, 0x34, -1},
        {"WriteXFR", [](TSendReceive& l) { auto r = l.WriteXFR(2, 0); return Outcome{r, r < 0}; }, 10, -1},
        {"QX_Function",
         [](TSendReceive& l) { bool f; auto r = l.QX_Function(3, 0, f); return Outcome{r, f}; }, -2, 0},
    };
    // clang-format on
    for (const auto& [name, command, good, bad] : cases) {
        port.Device().DropNextFrames(9);
        const Outcome ok = command(*link);
        EXPECT_FALSE(ok.failed) << name;
        // -2 marks a row whose good result is not compared.
        if (good != -2) {
            EXPECT_EQ(ok.result, good) << name;
        }

        port.Device().DropNextFrames(10);
        const Outcome failed = command(*link);
        EXPECT_TRUE(failed.failed) << name;
        EXPECT_EQ(failed.result, bad) << name;
        port.Device().DropNextFrames(0);
    }
}

TEST_F(Frames, AbsentDeviceMakesACommandFailAfterItsTimeouts)
{
    port.SetAttached(false);
    port.SetDetachedStatus(0x7F); // acknowledge never goes low
    bool fehler = false;
    EXPECT_EQ(link->ReadReg(0, 2, fehler), -1);
    EXPECT_TRUE(fehler);
    // Per attempt: 300 ms waiting for the send handshake, 100 ms for the answer, 33 pulses.
    const auto us = port.Clock().NowUs();
    // Ten attempts of 406,666 us give 4,066,660 us, so the bounds also fix the number of attempts.
    EXPECT_GT(us, 10 * (400'000 + 33 * 202));
    EXPECT_LT(us, 10 * (400'000 + 33 * 202) + 50'000);
}

} // namespace
} // namespace qxtest
