/*
 * Exercises the link below the level of frames: port start-up, strobe pulses, presence check,
 * delays, line waits and port addresses. Tests of single lines detach the simulated device so that
 * the status stays constant and the control register shows the link's writes alone. Timing is
 * measured on the virtual clock, where each counter reading itself takes 50 ns, so the limits can
 * be tight.
 */
#include "LinkFixture.h"

#include "settings/InitUnit.h"

#include <functional>

namespace qxtest {
namespace {

using LinkLines = LinkTest;

TEST_F(LinkLines, CreationPutsThePortIntoItsNeutralStateInOrder)
{
    port.StartRecording();
    // The fixture has already made a link, so this call logs the old one's destructor first and
    // the new one's constructor after it.
    MakeLink();
    // The old link's destructor leaves neutral state too; look at the new one's start only.
    const auto& log = port.Log();
    // Also keeps end() - 3 below inside the log.
    ASSERT_GE(log.size(), 6u);
    const std::vector<PortAccess> expected = {{true, 0x37A, 2}, {true, 0x378, 0xFF}, {true, 0x37A, 8}};
    EXPECT_EQ(std::vector<PortAccess>(log.end() - 3, log.end()), expected);
}

TEST_F(LinkLines, ClockPulsesGivesOneMoreThanAsked)
{
    port.SetAttached(false);
    for (const auto& [asked, pulses] : std::vector<std::pair<int, int>>{{32, 33}, {128, 129}, {0, 1}}) {
        port.ResetCounters();
        link->ClockPulses(asked);
        EXPECT_EQ(port.StrobePulses(), pulses) << "ClockPulses(" << asked << ")";
    }
}

TEST_F(LinkLines, PresenceCheckGivesUpAfterExactlyHundredPulsesOnAConstantStatus)
{
    port.SetAttached(false);
    port.ResetCounters();
    EXPECT_FALSE(link->QxKling());
    EXPECT_EQ(port.StrobePulses(), 100);
}

TEST_F(LinkLines, PresenceCheckFindsTheSimulatedDevice)
{
    EXPECT_TRUE(link->QxKling());
}

TEST_F(LinkLines, PresenceCheckWithAStoredSetSelectedTouchesNoPort)
{
    // With the device detached, a true result can come only from the stored set.
    port.SetAttached(false);
    nodes.storedSelected = true;
    port.ResetCounters();
    EXPECT_TRUE(link->QxKling());
    EXPECT_EQ(port.AccessCount(), 0u);
}

// Elapsed time is cut to whole microseconds and must exceed the limit, so a limit of 100 ends at
// 101. The readings here fall at 0.05, 100.00, 100.95 and 101.00 us after the start; the third
// still counts as 100.
TEST_F(LinkLines, DelayEndsOnlyAfterHundredAndOneWholeMicroseconds)
{
    link->PerformanceDelayInit();
    EXPECT_FALSE(link->PerformanceDelayGT(100));
    port.Clock().Advance(100'000 - 2 * 50); // each reading adds 50 ns
    EXPECT_FALSE(link->PerformanceDelayGT(100)) << link->hrDif;
    port.Clock().Advance(900); // 100.95 us
    EXPECT_FALSE(link->PerformanceDelayGT(100)) << link->hrDif;
    EXPECT_TRUE(link->PerformanceDelayGT(100)); // 101.00 us
    EXPECT_EQ(link->hrDif, 101);

    const auto start = port.Clock().NowNs();
    link->PerformanceDelay();
    EXPECT_GE(port.Clock().NowNs() - start, 101'000);
    EXPECT_LT(port.Clock().NowNs() - start, 101'100);
}

// Each minimum is the requested time plus the one microsecond that the strict comparison adds:
// 500,000 us becomes 500,001 us. Exactly one sleep is expected, and the 200 ns of slack equal four
// counter readings.
TEST_F(LinkLines, SleepingWaitsStayMinimums)
{
    port.Clock().SetSleeps(true);
    const struct {
        std::function<void()> wait;
        std::int64_t minimumNs;
    } cases[] = {
        {[this] { link->PerformanceDelay(); }, 101'000},
        {[this] { link->WaitFor_E2Rom_Rdy(); }, 5'001'000},
        {[this] { link->PerformanceWait(500'000); }, 500'001'000},
    };
    for (const auto& c : cases) {
        const int idles = port.Clock().Idles();
        const auto start = port.Clock().NowNs();
        c.wait();
        EXPECT_EQ(port.Clock().Idles(), idles + 1) << c.minimumNs;
        EXPECT_GE(port.Clock().NowNs() - start, c.minimumNs);
        EXPECT_LT(port.Clock().NowNs() - start, c.minimumNs + 200) << "the spin after the sleep is short";
    }
}

// Entries 0 and 1 show a fixed name and address, so index 1 gives 0278 although the port is 0x378.
// The other indexes here, inside the table or not, show the set address as four upper-case hex
// digits.
TEST_F(LinkLines, PortTextFollowsTheChosenEntry)
{
    struct Case {
        int index;
        int port;
        const char* text;
    };
    const Case cases[] = {
        {4, 0xFED8, "PC-Card:FED8"},  {1, 0x378, "LPT2: 0278"}, // the table's name whatever the address
        {0, 0x378, "LPT1: 0378"},     {4, 0x3bc, "PC-Card:03BC"},
        {17, 0x1234, "PC-Card:1234"}, // a hand-edited index outside the table
        {-1, 0x278, "PC-Card:0278"},
    };
    TIni ini(QStringLiteral("unused.ini"));
    LinkServices services;
    services.port = &port;
    services.counter = &port.Clock();
    services.settings = &ini;
    // Built once, before the loop changes the settings, so PortText has to read index and address
    // at each call.
    const TSendReceive own(services);
    for (const auto& c : cases) {
        ini.SetPortIndex(c.index);
        ini.SetPort(c.port);
        EXPECT_EQ(own.PortText().toStdString(), c.text) << c.index;
    }
}

// The link was constructed with 0x378; the new base takes effect through this call, with status at
// base + 1 and control at base + 2.
TEST_F(LinkLines, InitPortAddressesTakesThePortFromTheSettingsAtTheTimeOfTheCall)
{
    settings.port = 0x278;
    link->InitPortAddresses();
    EXPECT_EQ(link->DataAddress(), 0x278);
    EXPECT_EQ(link->StatusAddress(), 0x279);
    EXPECT_EQ(link->ControlAddress(), 0x27A);
}

// The strobe bit is inverted: ClockLow sets bit 0 and ClockHigh clears it. From 0x02, ClockLow
// also sets bit 3, giving 0x0B; ClockHigh then leaves 0x0A, with bits 1 and 3 kept.
TEST_F(LinkLines, ClockAndBitOperationsKeepTheOtherControlBits)
{
    port.SetAttached(false);
    port.Out32(0x37A, 0x02);
    link->ClockLow();
    EXPECT_EQ(port.Inp32(0x37A), 0x0B);
    link->ClockHigh();
    EXPECT_EQ(port.Inp32(0x37A), 0x0A);
    std::uint16_t w = 0b10;
    // PutBit takes its word by reference and shifts it right, so repeated calls send it least
    // significant bit first.
    link->PutBit(w); // bit 0 clear -> strobe bit set
    EXPECT_EQ(port.Inp32(0x37A), 0x0B);
    EXPECT_EQ(w, 0b1);
    link->PutBit(w);
    EXPECT_EQ(port.Inp32(0x37A), 0x0A);
}

// The acknowledge line is status bit 0x40. Its complement is returned in bit 15, not bit 0, so
// callers get 0x8000 or 0.
TEST_F(LinkLines, ReadDataBitIsTheComplementOfTheAcknowledgeLine)
{
    port.SetAttached(false);
    port.SetDetachedStatus(0x00);
    EXPECT_EQ(link->ReadDataBit(), 0x8000);
    port.SetDetachedStatus(0x40);
    EXPECT_EQ(link->ReadDataBit(), 0x0000);
}

TEST_F(LinkLines, LineWaitsEndAtTheirLimit)
{
    port.SetAttached(false);
    // Acknowledge stuck high, then stuck low: each wait gives up after 300 ms, not sooner.
    for (const bool high : {true, false}) {
        SCOPED_TRACE(high);
        port.SetDetachedStatus(high ? 0x40 : 0x00);
        const auto start = port.Clock().NowUs();
        EXPECT_FALSE(high ? link->WaitAckLow() : link->WaitAckHigh());
        const auto waited = port.Clock().NowUs() - start;
        EXPECT_GE(waited, 300'000);
        EXPECT_LT(waited, 300'010);
        // The opposite wait succeeds because the line already rests at the level it wants.
        EXPECT_TRUE(high ? link->WaitAckHigh() : link->WaitAckLow());
    }
}

TEST_F(LinkLines, InitLPTChannelTakesTheAddressFromTheSettingsAgain)
{
    settings.port = 0x278;
    link->InitLPTChannel();
    EXPECT_EQ(link->DataAddress(), 0x278);
    EXPECT_EQ(link->StatusAddress(), 0x279);
    EXPECT_EQ(link->ControlAddress(), 0x27A);
}

} // namespace
} // namespace qxtest
