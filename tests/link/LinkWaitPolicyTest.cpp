// How the link's waits spend the processor, on a virtual machine that wakes a sleeping thread
// exactly a chosen time after the wake-up it asked for.

#include "LinkFixture.h"

namespace qxtest {
namespace {

// A live poll receives four words: 64 bits, two bit delays each.
constexpr int kPollWaits = 128;
// A register read receives two words.
constexpr int kReadWaits = 64;

class LinkWaitPolicy : public LinkTest {
protected:
    // Sleeps the clock made during `work`.
    template <typename Work> int IdlesDuring(Work work)
    {
        const int before = port.Clock().Idles();
        work();
        return port.Clock().Idles() - before;
    }
    int PollIdles()
    {
        return IdlesDuring([this] { ASSERT_TRUE(link->ReadQXWerte()); });
    }
    int ReadIdles()
    {
        return IdlesDuring([this] {
            bool fehler = true;
            EXPECT_EQ(link->ReadReg(3, 1, fehler), 4);
            EXPECT_FALSE(fehler);
        });
    }
    std::int64_t ReadNs()
    {
        const auto start = port.Clock().NowNs();
        bool fehler = true;
        link->ReadReg(3, 1, fehler);
        EXPECT_FALSE(fehler);
        return port.Clock().NowNs() - start;
    }
    void WakeAfter(std::int64_t latencyNs)
    {
        port.Clock().SetSleeps(true);
        port.Clock().SetWakeLatency(latencyNs);
    }
};

TEST_F(LinkWaitPolicy, WithAn85usWakeUpThePollSleepsAndARegisterReadSpins)
{
    WakeAfter(85'000);
    link->ReadQXWerte(); // learns the machine
    // One counter reading on top, rounded up to the quarter microsecond.
    EXPECT_EQ(link->WakeLatency().P999(), 85'250);

    EXPECT_EQ(PollIdles(), kPollWaits);
    // A sleep would leave 101 - 85 us before the bit's end: too little to be worth it.
    EXPECT_EQ(ReadIdles(), 0);
}

TEST_F(LinkWaitPolicy, WithA30usWakeUpARegisterReadSleepsAndEndsAsASpinningHostsRead)
{
    const std::int64_t spinningNs = ReadNs();
    EXPECT_EQ(link->WakeLatency().Samples(), 0) << "a clock that does not sleep teaches nothing";

    WakeAfter(30'000);
    link->ReadQXWerte();
    EXPECT_EQ(ReadIdles(), kReadWaits);
    const std::int64_t sleepingNs = ReadNs();
    EXPECT_GE(sleepingNs, spinningNs - 64 * 100);
    EXPECT_LE(sleepingNs, spinningNs + 64 * 100) << "at most two counter readings more per bit delay";
}

TEST_F(LinkWaitPolicy, APollOnAMachineThatWakes1msLateSleepsOnlyWhileItStillFitsItsPeriod)
{
    WakeAfter(1'000'000);
    link->ReadQXWerte();
    const auto start = port.Clock().NowNs();
    // 40 ms of lateness allowed per poll: 39 wake-ups of a little over 1 ms, then the poll spins.
    EXPECT_EQ(PollIdles(), 39);
    const auto pollNs = port.Clock().NowNs() - start;
    EXPECT_GT(pollNs, 50'000'000);
    EXPECT_LT(pollNs, 55'000'000) << "the poll still fits its 100 ms";

    port.Clock().SetWakeLatency(20'000);
    EXPECT_EQ(PollIdles(), kPollWaits) << "the next poll sleeps again";
}

TEST_F(LinkWaitPolicy, APollsBitDelayReadsTheCounterOnlyAtItsStartAndAtItsWakeUp)
{
    WakeAfter(20'000);
    link->ReadQXWerte();
    TSendReceive::WorkScope poll(*link, TSendReceive::Work::LivePoll);
    const int idles = port.Clock().Idles();
    const int readings = port.Clock().Readings();
    const auto start = port.Clock().NowNs();
    link->PerformanceDelay();
    EXPECT_EQ(port.Clock().Idles() - idles, 1);
    EXPECT_EQ(port.Clock().Readings() - readings, 2);
    EXPECT_GT(port.Clock().NowNs() - start, 101'000) << "still longer than the whole delay";
}

TEST_F(LinkWaitPolicy, AMachineTurningSlowDuringBulkWorkIsNoticedWithinAFewDozenWaits)
{
    WakeAfter(30'000);
    link->ReadQXWerte();
    EXPECT_EQ(ReadIdles(), kReadWaits);

    port.Clock().SetWakeLatency(85'000);
    const int first = ReadIdles();
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 32);
    EXPECT_EQ(ReadIdles(), 0);
}

} // namespace
} // namespace qxtest
