#include "WakeLatency.h"

#include <algorithm>
#include <bit>

namespace qx {

namespace {

// Buckets: quarter microseconds up to 256 us (1024 of them), then 64 per doubling up to
// minutes, so a sample is added and removed in constant time and a percentile is one scan.
constexpr std::int64_t kUnitNs = 250;
constexpr std::int64_t kLinear = 1024;
constexpr std::int64_t kPerOctave = 64;
constexpr int kOctaves = 31;
constexpr std::size_t kBuckets = kLinear + kOctaves * kPerOctave;
static_assert(kLinear % kPerOctave == 0, "whole blocks of buckets");
// The scan costs a few microseconds; every few dozen samples keeps it far below a percent
// of the waits it serves while the percentiles stay current.
constexpr int kRefreshEvery = 32;
constexpr std::array<int, 4> kReadyPermille = {500, 900, 990, 999};

std::int32_t BucketOf(std::int64_t ns)
{
    const std::int64_t units = (std::max<std::int64_t>(ns, 0) + kUnitNs - 1) / kUnitNs;
    if (units < kLinear)
        return static_cast<std::int32_t>(units);
    const int octave =
        std::min(static_cast<int>(std::bit_width(static_cast<std::uint64_t>(units))) - 11, kOctaves - 1);
    const std::int64_t sub =
        std::min<std::int64_t>(((units >> octave) - kLinear) / (kLinear / kPerOctave), kPerOctave - 1);
    return static_cast<std::int32_t>(kLinear + octave * kPerOctave + sub);
}

// The largest latency a bucket holds.
std::int64_t UpperEdgeNs(std::int32_t bucket)
{
    if (bucket < kLinear)
        return bucket * kUnitNs;
    const std::int64_t octave = (bucket - kLinear) / kPerOctave;
    const std::int64_t sub = (bucket - kLinear) % kPerOctave;
    return ((kLinear + (sub + 1) * (kLinear / kPerOctave)) << octave) * kUnitNs;
}

// Nearest rank: the smallest sample with at least permille/1000 of the samples at or below it.
std::int64_t RankOf(std::size_t samples, int permille)
{
    const std::size_t rank = (samples * static_cast<std::size_t>(permille) + 999) / 1000;
    return static_cast<std::int64_t>(std::max<std::size_t>(rank, 1));
}

} // namespace

WakeLatency::WakeLatency()
    : counts_(kBuckets, 0)
    , blockCounts_(kBuckets / kPerOctave, 0)
{
    samples_.reserve(kWindow);
}

void WakeLatency::Add(std::int64_t ns)
{
    const std::int32_t bucket = BucketOf(ns);
    if (samples_.size() < static_cast<std::size_t>(kWindow)) {
        samples_.push_back(bucket);
    } else {
        --counts_[static_cast<std::size_t>(samples_[next_])];
        --blockCounts_[static_cast<std::size_t>(samples_[next_]) / kPerOctave];
        samples_[next_] = bucket;
        if (++next_ == samples_.size())
            next_ = 0;
    }
    ++counts_[static_cast<std::size_t>(bucket)];
    ++blockCounts_[static_cast<std::size_t>(bucket) / kPerOctave];
    // While the window is young every sample counts; later a batch at a time.
    if (++sinceRefresh_ >= kRefreshEvery || samples_.size() <= static_cast<std::size_t>(kRefreshEvery))
        Refresh();
}

void WakeLatency::Refresh()
{
    sinceRefresh_ = 0;
    std::array<std::int64_t, 4> ranks{};
    for (std::size_t i = 0; i < ranks.size(); ++i)
        ranks[i] = RankOf(samples_.size(), kReadyPermille[i]);
    // One scan for all four in rising order, a block at a time up to the block that holds the
    // next percentile: a few dozen steps instead of thousands of buckets.
    std::size_t next = 0;
    std::int64_t seen = 0;
    for (std::size_t block = 0; block < blockCounts_.size() && next < ranks.size(); ++block) {
        if (seen + blockCounts_[block] < ranks[next]) {
            seen += blockCounts_[block];
            continue;
        }
        const std::size_t end = (block + 1) * kPerOctave;
        for (std::size_t bucket = block * kPerOctave; bucket < end && next < ranks.size(); ++bucket) {
            seen += counts_[bucket];
            while (next < ranks.size() && seen >= ranks[next])
                ready_[next++] = UpperEdgeNs(static_cast<std::int32_t>(bucket));
        }
    }
}

std::int64_t WakeLatency::Percentile(int permille) const
{
    if (samples_.empty())
        return 0;
    const std::int64_t rank = RankOf(samples_.size(), permille);
    std::int64_t seen = 0;
    for (std::size_t bucket = 0; bucket < counts_.size(); ++bucket) {
        seen += counts_[bucket];
        if (seen >= rank)
            return UpperEdgeNs(static_cast<std::int32_t>(bucket));
    }
    return UpperEdgeNs(static_cast<std::int32_t>(kBuckets - 1));
}

} // namespace qx
