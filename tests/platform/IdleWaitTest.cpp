// Where a wait sleeps: the percentile each policy trusts, the learning phase, and the lateness
// budget of a frugal burst.

#include "platform/IdleWait.h"

#include <gtest/gtest.h>

namespace {

using qx::IdleWait;
using qx::WaitPolicy;

void AddMany(qx::WakeLatency& latency, int count, std::int64_t ns)
{
    for (int i = 0; i < count; ++i)
        latency.Add(ns);
}

// 1024 wake-ups whose 50th, 90th, 99th and 99.9th percentiles all differ: 10, 30, 50, 80 us.
qx::WakeLatency Spread()
{
    qx::WakeLatency latency;
    AddMany(latency, 700, 10'000);
    AddMany(latency, 260, 30'000);
    AddMany(latency, 60, 50'000);
    AddMany(latency, 4, 80'000);
    return latency;
}

TEST(IdleWait, PreciseTrustsThe999thPercentileAndFrugalThe90th)
{
    const qx::WakeLatency latency = Spread();
    ASSERT_EQ(latency.P999(), 80'000);
    // 1 ms to wait: a precise wait wakes 80 us and 2 us of safety before the deadline.
    EXPECT_EQ(IdleWait::WakeTarget(WaitPolicy::Precise, 0, 1'000'000, latency, 1'000'000'000), 918'000);
    // A frugal wait sleeps to the deadline while a usual (90 %) wake-up fits what is left.
    EXPECT_EQ(IdleWait::WakeTarget(WaitPolicy::Frugal, 0, 1'000'000, latency, 30'000), 1'000'000);
    EXPECT_EQ(IdleWait::WakeTarget(WaitPolicy::Frugal, 0, 1'000'000, latency, 29'999), 918'000);
}

// A few wake-ups say little about a machine: until 64 are known a precise wait only sleeps a
// short first stretch.
TEST(IdleWait, APreciseWaitTrustsTheLatencyOnlyFrom64WakeUps)
{
    const struct {
        int samples;
        std::int64_t wake;
    } cases[] = {{1, 20'000}, {63, 20'000}, {64, 988'000}};
    for (const auto& c : cases) {
        qx::WakeLatency latency;
        AddMany(latency, c.samples, 10'000);
        EXPECT_EQ(IdleWait::WakeTarget(WaitPolicy::Precise, 0, 1'000'000, latency, 0), c.wake) << c.samples;
    }
}

// A frugal burst whose budget is spent waits precisely; a wake-up before the deadline gives no
// lateness back.
TEST(IdleWait, AnEarlyWakeUpLeavesTheSpentBudgetSpent)
{
    qx::VirtualClock clock;
    clock.SetSleeps(true);
    clock.SetWakeLatency(1'000'000);
    IdleWait idle(clock);
    idle.AllowLateness(2'500'000);
    constexpr std::int64_t kWaitNs = 5'000'000;
    // Two sleeps to the deadline, each 1 ms late; then 0.5 ms is left, less than a wake-up
    // takes, so the third sleeps only a short first stretch and wakes 4 ms early.
    for (int wait = 1; wait <= 3; ++wait) {
        const std::int64_t now = clock.Counter();
        const std::int64_t woke = idle.Until(now, now + kWaitNs, WaitPolicy::Frugal);
        EXPECT_EQ(woke > now + kWaitNs, wait < 3) << wait;
    }
    const std::int64_t now = clock.Counter();
    EXPECT_LT(idle.Until(now, now + kWaitNs, WaitPolicy::Frugal), now + kWaitNs);
}

} // namespace
