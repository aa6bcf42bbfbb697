#include "IdleWait.h"

#include <algorithm>

namespace qx {

namespace {

// A sleep shorter than this is not worth a system call.
constexpr std::int64_t kMinSleepNs = 20'000;
// Kept between a precise wake-up and the deadline, for the system call's own way back.
constexpr std::int64_t kSafetyNs = 2'000;
// Until the window holds this many wake-ups nothing is known about the machine: a precise
// wait then sleeps only the first short stretch, where even a slow wake-up ends in time, and
// so learns.
constexpr int kMinSamples = 64;
constexpr std::int64_t kProbeNs = kMinSleepNs;

std::int64_t PreciseTarget(std::int64_t now, std::int64_t deadline, const WakeLatency& latency)
{
    if (latency.Samples() < kMinSamples) {
        // Learning: sleep a short stretch from the start, where a late wake-up has the most room.
        const std::int64_t wake = now + kProbeNs;
        return deadline - wake >= 2 * kMinSleepNs ? wake : -1;
    }
    const std::int64_t wake = deadline - latency.P999() - kSafetyNs;
    return wake - now >= kMinSleepNs ? wake : -1;
}

} // namespace

IdleWait::IdleWait(IPerformanceCounter& counter)
    : counter_(counter)
{
    // Without a time base the link counts in nanoseconds; so does this.
    if (!counter_.Frequency(countsPerSecond_) || countsPerSecond_ <= 0)
        countsPerSecond_ = 1'000'000'000;
}

std::int64_t IdleWait::WakeTarget(WaitPolicy policy, std::int64_t now, std::int64_t deadline,
                                  const WakeLatency& latency, std::int64_t latenessLeftNs)
{
    if (deadline - now < kMinSleepNs)
        return -1;
    // A frugal sleep goes on while the lateness a usual wake-up adds still fits the burst's.
    if (policy == WaitPolicy::Frugal && latency.P90() <= latenessLeftNs)
        return deadline;
    return PreciseTarget(now, deadline, latency);
}

std::int64_t IdleWait::Until(std::int64_t now, std::int64_t deadline, WaitPolicy policy)
{
    const std::int64_t nowNs = ToNs(now);
    const std::int64_t deadlineNs = ToNs(deadline);
    const std::int64_t wake = WakeTarget(policy, nowNs, deadlineNs, latency_, latenessLeftNs_);
    if (wake < 0)
        return now;
    counter_.IdleUntil(ToCounts(wake));
    const std::int64_t after = counter_.Counter();
    // A counter that cannot sleep returns before the wake-up it was asked for: no sample.
    const std::int64_t woke = ToNs(after);
    if (woke >= wake)
        latency_.Add(woke - wake);
    if (policy == WaitPolicy::Frugal)
        latenessLeftNs_ -= std::max<std::int64_t>(woke - deadlineNs, 0);
    return after;
}

std::int64_t IdleWait::ToNs(std::int64_t counts) const
{
    if (countsPerSecond_ == 1'000'000'000)
        return counts;
    return static_cast<std::int64_t>(static_cast<long double>(counts) * 1e9L / countsPerSecond_);
}

std::int64_t IdleWait::ToCounts(std::int64_t ns) const
{
    if (countsPerSecond_ == 1'000'000'000)
        return ns;
    return static_cast<std::int64_t>(static_cast<long double>(ns) * countsPerSecond_ / 1e9L);
}

} // namespace qx
