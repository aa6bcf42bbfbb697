#include "PerformanceCounter.h"

#include <sys/prctl.h>
#include <time.h>

#include <algorithm>
#include <chrono>

namespace qx {

namespace {

// A sleep shorter than this is not worth a system call; the caller spins instead.
constexpr std::int64_t kMinSleepNs = 20'000;
constexpr std::int64_t kStartMarginNs = 40'000;
constexpr std::int64_t kMinMarginNs = 5'000;
// Below what a 100 us protocol delay leaves for a sleep, so even after very late wake-ups the
// next delays still sleep, and so keep learning that the latency is back to normal.
constexpr std::int64_t kMaxMarginNs = 70'000;
// The margin tracks the 90th percentile of the wake-up latency: one step up for a late
// wake-up, a ninth of it down for an early one. About one wait in ten then ends a few
// microseconds late (about 1 % on an exchange), which costs far less processor time than
// spinning through the slow wake-ups every time.
constexpr std::int64_t kStepUpNs = 1'000;
constexpr std::int64_t kStepDownNs = kStepUpNs / 9;
// Kept between the wake-up and the deadline, for the system call's own way back.
constexpr std::int64_t kSafetyNs = 2'000;
// The default slack of 50 us would make every wake-up late by about that much.
constexpr unsigned long kTimerSlackNs = 1'000;

} // namespace

SteadyCounter::SteadyCounter()
    : marginNs_(kStartMarginNs)
{
    prctl(PR_SET_TIMERSLACK, kTimerSlackNs, 0, 0, 0);
}

std::int64_t SteadyCounter::Counter()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool SteadyCounter::Frequency(std::int64_t& countsPerSecond) const
{
    countsPerSecond = 1'000'000'000;
    return true;
}

void SteadyCounter::IdleUntil(std::int64_t deadline)
{
    const std::int64_t wake = deadline - marginNs_;
    if (wake - Counter() < kMinSleepNs)
        return;
    // steady_clock is CLOCK_MONOTONIC on Linux, so the counter's values are its deadlines.
    const timespec at{static_cast<time_t>(wake / 1'000'000'000), static_cast<long>(wake % 1'000'000'000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) != 0) {
    }
    const std::int64_t needed = Counter() - wake + kSafetyNs;
    if (needed > marginNs_)
        marginNs_ = std::min(marginNs_ + kStepUpNs, kMaxMarginNs);
    else
        marginNs_ = std::max(marginNs_ - kStepDownNs, kMinMarginNs);
}

} // namespace qx
