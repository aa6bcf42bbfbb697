/*
 * Feeds wake-up latencies in nanoseconds into a sliding window and checks the percentiles read
 * back. Percentile takes its rank in thousandths, and results are the upper edge of a sample's
 * bucket, so expected values can lie above the samples added.
 */
#include "platform/WakeLatency.h"

#include <gtest/gtest.h>

namespace {

void AddMany(qx::WakeLatency& latency, int count, std::int64_t ns)
{
    for (int i = 0; i < count; ++i)
        latency.Add(ns);
}

TEST(WakeLatency, PercentilesFollowTheRankOfTheRecentSamples)
{
    qx::WakeLatency latency;
    EXPECT_EQ(latency.P999(), 0);
    // 1024 samples: the ready percentiles follow every 32nd.
    AddMany(latency, 1004, 20'000);
    AddMany(latency, 15, 60'000);
    AddMany(latency, 5, 500'000);
    EXPECT_EQ(latency.Samples(), 1024);
    EXPECT_EQ(latency.P50(), 20'000);
    EXPECT_EQ(latency.P90(), 20'000);
    EXPECT_EQ(latency.P99(), 60'000);
    EXPECT_EQ(latency.P999(), 504'000) << "rounded up to its bucket";
    EXPECT_EQ(latency.Percentile(985), 60'000);
    // 996 thousandths of 1024 is 1019.9, which means the 1020th sample: the first of the five slow
    // ones after 1004 + 15.
    EXPECT_EQ(latency.Percentile(996), 504'000);
}

TEST(WakeLatency, ASlowMachineShowsItsWholeLatency)
{
    // Nothing caps what the machine shows; above 256 us a sample rounds up by at most 1.6 %.
    qx::WakeLatency latency;
    AddMany(latency, 100, 3'000'000);
    EXPECT_EQ(latency.P50(), 3'008'000);
    AddMany(latency, 100, 20'100);
    EXPECT_EQ(latency.Percentile(10), 20'250) << "a quarter microsecond below 256 us";
}

TEST(WakeLatency, OldWakeUpsLeaveTheWindow)
{
    qx::WakeLatency latency;
    AddMany(latency, 100, 900'000);
    AddMany(latency, qx::WakeLatency::kWindow - 1, 25'000);
    // The window keeps the last kWindow samples, so kWindow - 1 fast ones leave one of the hundred
    // slow ones.
    EXPECT_EQ(latency.Percentile(1000), 904'000) << "one slow sample still inside";
    AddMany(latency, 100, 25'000);
    EXPECT_EQ(latency.Samples(), qx::WakeLatency::kWindow);
    EXPECT_EQ(latency.Percentile(1000), 25'000);
    EXPECT_EQ(latency.P999(), 25'000);
}

} // namespace
