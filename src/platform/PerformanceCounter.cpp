#include "PerformanceCounter.h"

#include <sys/prctl.h>
#include <time.h>

#include <cerrno>
#include <chrono>

namespace qx {

namespace {

// The default slack of 50 us would make every wake-up late by about that much.
constexpr unsigned long kTimerSlackNs = 1'000;

} // namespace

SteadyCounter::SteadyCounter()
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
    // steady_clock is CLOCK_MONOTONIC on Linux, so the counter's values are its deadlines.
    const timespec at{static_cast<time_t>(deadline / 1'000'000'000),
                      static_cast<long>(deadline % 1'000'000'000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {}
}

} // namespace qx
