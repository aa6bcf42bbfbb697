#pragma once

#include "platform/PerformanceCounter.h"
#include "platform/WakeLatency.h"

#include <cstdint>

namespace qx {

// How a wait may spend the processor.
enum class WaitPolicy {
    // Bulk work: thousands of waits back to back, each ending as a spinning host's would. It
    // sleeps only where nearly every wake-up the machine has shown lately (99.9 %) still
    // comes before the deadline, and spins the rest.
    Precise,
    // A short burst of waits with time to spare around it, such as the live poll: it sleeps
    // each whole wait and takes the wake-up latency on top, until the burst has used up the
    // lateness it may add (AllowLateness); then it waits as a precise wait does.
    Frugal,
};

// Gives the processor away during protocol waits as far as the policy and the machine's
// learnt wake-up latency allow, and learns that latency from every sleep it takes. The caller
// spins after it up to the exact deadline, so a wait stays a minimum.
class IdleWait {
public:
    explicit IdleWait(IPerformanceCounter& counter);

    // Returns at the latest shortly after `deadline` (a counter value), the sooner when the
    // policy spins. `now` is the caller's reading taken just before; the result is the
    // counter as the wait left it, so that neither end of a sleep costs an extra reading.
    std::int64_t Until(std::int64_t now, std::int64_t deadline, WaitPolicy policy);

    // The frugal waits from now on may end this much later, all together, than their
    // deadlines; a burst that must fit its period starts with it.
    void AllowLateness(std::int64_t ns) { latenessLeftNs_ = ns; }

    // Where to wake for a wait from `now` to `deadline` (counter values in nanoseconds), or
    // a negative value to spin all of it.
    static std::int64_t WakeTarget(WaitPolicy policy, std::int64_t now, std::int64_t deadline,
                                   const WakeLatency& latency, std::int64_t latenessLeftNs);

    const WakeLatency& Latency() const { return latency_; }

private:
    std::int64_t ToNs(std::int64_t counts) const;
    std::int64_t ToCounts(std::int64_t ns) const;

    IPerformanceCounter& counter_;
    std::int64_t countsPerSecond_;
    WakeLatency latency_;
    std::int64_t latenessLeftNs_ = 0;
};

} // namespace qx
