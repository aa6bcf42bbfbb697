#include "PerformanceCounter.h"

#include <chrono>

namespace qx {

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

} // namespace qx
