#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace qx {

// How late the machine has lately woken a sleeping thread: the time from the wake-up a sleep
// asked for to the moment the thread ran again, over the most recent wake-ups. Nothing caps
// it: a machine that wakes late shows it here, and a machine that recovers shows that too once
// new samples have pushed the slow ones out of the window.
class WakeLatency {
public:
    // Enough for the 99.9th percentile to rest on a few samples, few enough to follow a change
    // of load within a second of polling.
    static constexpr int kWindow = 2048;

    WakeLatency();
    void Add(std::int64_t ns);
    int Samples() const { return static_cast<int>(samples_.size()); }

    // The latency that `permille` per mille of the recent wake-ups did not exceed, rounded up
    // to its bucket (a quarter microsecond below 256 us, 1.6 % above); 0 before any sample.
    std::int64_t Percentile(int permille) const;
    // The percentiles the wait policy and the benchmarks read, kept ready: they follow every
    // 32nd sample, and every one while the window holds fewer than 32.
    std::int64_t P50() const { return ready_[0]; }
    std::int64_t P90() const { return ready_[1]; }
    std::int64_t P99() const { return ready_[2]; }
    std::int64_t P999() const { return ready_[3]; }

private:
    void Refresh();

    std::vector<std::int32_t> samples_; // bucket numbers, a ring once full
    std::size_t next_ = 0;
    std::vector<std::int32_t> counts_;      // per bucket, over the window
    std::vector<std::int32_t> blockCounts_; // per block of 64 buckets
    int sinceRefresh_ = 0;
    std::array<std::int64_t, 4> ready_{};
};

} // namespace qx
