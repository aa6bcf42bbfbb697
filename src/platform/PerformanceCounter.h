#pragma once

#include <cstdint>

namespace qx {

// Stand-in for the Windows high-resolution performance counter. All protocol delays wait on
// it; tests swap in the virtual clock so that long waits cost nothing.
class IPerformanceCounter {
public:
    virtual ~IPerformanceCounter() = default;
    // Current counter value in counts.
    virtual std::int64_t Counter() = 0;
    // Counts per second; false when no usable time base exists.
    virtual bool Frequency(std::int64_t& countsPerSecond) const = 0;
    // May give the processor away until the counter reaches `deadline`; it returns when the
    // machine wakes the thread, which may be a little later. IdleWait decides where to ask for
    // the wake-up so that the caller's wait stays exact, and the caller spins the rest.
    virtual void IdleUntil(std::int64_t deadline) { (void)deadline; }
};

// Real time: std::chrono::steady_clock in nanoseconds. Idles on an absolute CLOCK_MONOTONIC
// deadline with a small timer slack.
class SteadyCounter final : public IPerformanceCounter {
public:
    SteadyCounter();
    std::int64_t Counter() override;
    bool Frequency(std::int64_t& countsPerSecond) const override;
    void IdleUntil(std::int64_t deadline) override;
};

// Test time in nanoseconds. Every counter reading advances it by ReadStepNs, and whoever
// simulates hardware calls Advance for each port access, so a busy wait always ends.
class VirtualClock final : public IPerformanceCounter {
public:
    static constexpr std::int64_t kFrequency = 1'000'000'000;

    explicit VirtualClock(std::int64_t readStepNs = 50, std::int64_t portStepNs = 1000)
        : readStepNs_(readStepNs)
        , portStepNs_(portStepNs)
    {
    }

    std::int64_t Counter() override
    {
        ++readings_;
        now_ += readStepNs_;
        return now_;
    }
    bool Frequency(std::int64_t& countsPerSecond) const override
    {
        countsPerSecond = kFrequency;
        return true;
    }

    // An idle that sleeps jumps to its deadline plus the wake-up latency the test set, as a
    // machine with exactly that latency would wake.
    void IdleUntil(std::int64_t deadline) override
    {
        ++idles_;
        if (sleeps_ && deadline + wakeLatencyNs_ > now_)
            now_ = deadline + wakeLatencyNs_;
    }
    void SetSleeps(bool sleeps) { sleeps_ = sleeps; }
    void SetWakeLatency(std::int64_t ns) { wakeLatencyNs_ = ns; }
    int Idles() const { return idles_; }
    int Readings() const { return readings_; }

    void Advance(std::int64_t ns) { now_ += ns; }
    void PortAccess() { now_ += portStepNs_; }
    std::int64_t NowNs() const { return now_; }
    std::int64_t NowUs() const { return now_ / 1000; }

private:
    std::int64_t now_ = 0;
    std::int64_t readStepNs_;
    std::int64_t portStepNs_;
    bool sleeps_ = false;
    std::int64_t wakeLatencyNs_ = 0;
    int idles_ = 0;
    int readings_ = 0;
};

} // namespace qx
