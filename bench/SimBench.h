#pragma once
// What the link benchmarks share: the simulated device loaded as the program loads it, with
// a state file of its own that is removed at the end; two hosts on it, the link as the program
// runs it on the real clock and a reference host that spins through every wait; the machine's
// own wake-up latency.

#include "BenchArguments.h"
#include "ProcessCpu.h"

#include "link/QXSendReceiveUtil.h"
#include "platform/PerformanceCounter.h"
#include "platform/PortIO.h"
#include "platform/WakeLatency.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace qxbench {

// The protocol's minimum for one exchange: a one-word answer is 32 received bits at two
// delays of at least 101 us each.
constexpr double kExchangeMinimumUs = 32 * 2 * 101;

using Clock = std::chrono::steady_clock;

inline double MicrosecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The real clock without ever sleeping: the host every figure is compared with.
class SpinningCounter final : public qx::IPerformanceCounter {
public:
    std::int64_t Counter() override { return steady_.Counter(); }
    bool Frequency(std::int64_t& countsPerSecond) const override
    {
        return steady_.Frequency(countsPerSecond);
    }

private:
    qx::SteadyCounter steady_;
};

class SimBench {
public:
    SimBench()
    {
        // A unique name for a device that starts fresh: an empty file would be a damaged state.
        const int fd = mkstemp(state_);
        if (fd >= 0) {
            close(fd);
            unlink(state_);
        }
        setenv("QX_SIM_STATE", state_, 1);
        std::string error;
        port_ = qx::PortIOLibrary::Load("sim", error);
        if (!port_) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return;
        }
        link_ = std::make_unique<TSendReceive>(LinkServices{port_.get(), &counter_, &settings_});
        spinning_ = std::make_unique<TSendReceive>(LinkServices{port_.get(), &spinningCounter_, &settings_});
    }
    ~SimBench()
    {
        spinning_.reset();
        link_.reset();
        port_.reset();
        std::remove(state_);
    }
    SimBench(const SimBench&) = delete;
    SimBench& operator=(const SimBench&) = delete;

    // Null when the library could not be loaded (the reason is on stderr).
    TSendReceive* Link() { return link_.get(); }
    // The spinning host on the same device; use it only between the link's operations.
    TSendReceive* Spinning() { return spinning_.get(); }

private:
    struct Settings : IPortSettings {
        int GetPort() const override { return 0x378; }
        int GetPortIndex() const override { return 0; }
    };

    char state_[32] = "/tmp/qxbench-XXXXXX";
    qx::SteadyCounter counter_;
    SpinningCounter spinningCounter_;
    Settings settings_;
    std::unique_ptr<qx::IPortIO> port_;
    std::unique_ptr<TSendReceive> link_;
    std::unique_ptr<TSendReceive> spinning_;
};

// The machine's wake-up latency right now: short sleeps on absolute deadlines, as the link
// takes them, and how late each one woke.
inline qx::WakeLatency MeasureMachineLatency(int sleeps = 2000)
{
    qx::SteadyCounter counter;
    qx::WakeLatency latency;
    for (int i = 0; i < sleeps; ++i) {
        const std::int64_t wake = counter.Counter() + 50'000;
        counter.IdleUntil(wake);
        latency.Add(counter.Counter() - wake);
    }
    return latency;
}

// The processor time this machine charges right now for one sleep and its wake-up, in
// microseconds: sleeps of a bit delay (100 us), as the live poll takes 128 of them per poll.
// What the system does to put a thread to sleep and wake it again costs far more than the
// wait's own work, and rises when the machine is busy; it is the floor of any polling figure.
inline double MeasureSleepCostUs(int sleeps = 2000)
{
    const auto threadCpuNs = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
    };
    qx::SteadyCounter counter;
    const std::int64_t start = threadCpuNs();
    for (int i = 0; i < sleeps; ++i)
        counter.IdleUntil(counter.Counter() + 100'000);
    return static_cast<double>(threadCpuNs() - start) / 1000.0 / sleeps;
}

// One second of a polling process beside the price of a sleep and wake-up taken in it.
struct PollingSecond {
    double ranUs = 0;
    std::int64_t wakeUps = 0;
    double sleepCostUs = 0;

    double WakeUpRatio() const
    {
        return wakeUps > 0 && sleepCostUs > 0 ? ranUs / (static_cast<double>(wakeUps) * sleepCostUs) : 0;
    }
};

// Lets `seconds` pass while process `pid` polls, and gives each second's run time and wake-ups
// of the process beside the price of a sleep and wake-up in the same second. The price comes
// from the poll's own pattern taken all the time beside it, a burst of 128 bit delays every
// 100 ms: the machine's load changes within a second, and a short sample misses it.
inline std::vector<PollingSecond> WatchEachSecond(pid_t pid, int seconds)
{
    constexpr int kBursts = 10;
    constexpr int kBurstSleeps = 128;
    std::vector<PollingSecond> watched;
    std::int64_t ranBefore = RunNanoseconds(pid);
    std::int64_t switchesBefore = VoluntarySwitches(pid);
    const auto start = Clock::now();
    for (int second = 1; second <= seconds && ranBefore >= 0 && switchesBefore >= 0; ++second) {
        double sleepCostUs = 0;
        for (int burst = 1; burst <= kBursts; ++burst) {
            sleepCostUs += MeasureSleepCostUs(kBurstSleeps) / kBursts;
            std::this_thread::sleep_until(start + std::chrono::seconds(second - 1) +
                                          std::chrono::milliseconds(1000 / kBursts * burst));
        }
        const std::int64_t ran = RunNanoseconds(pid);
        const std::int64_t switches = VoluntarySwitches(pid);
        if (ran < 0 || switches < 0)
            break;
        watched.push_back(
            {static_cast<double>(ran - ranBefore) / 1000.0, switches - switchesBefore, sleepCostUs});
        ranBefore = ran;
        switchesBefore = switches;
    }
    return watched;
}

// The share of one core the polling process took over the seconds watched.
inline double RunPercent(const std::vector<PollingSecond>& watched)
{
    double ranUs = 0;
    for (const PollingSecond& s : watched)
        ranUs += s.ranUs;
    return watched.empty() ? 0 : ranUs / static_cast<double>(watched.size()) / 1e4;
}

// What a polling process's wake-ups alone cost at the price of a sleep and wake-up measured
// beside it, and how much the whole process costs against them: the rest is its own work.
// Over the whole run, and as the median of the single seconds, which a few seconds of a
// neighbour's burst on the machine do not move.
inline void PrintWakeUpShare(const std::vector<PollingSecond>& watched)
{
    double wakeUps = 0, priced = 0;
    std::vector<double> ratios;
    for (const PollingSecond& s : watched) {
        wakeUps += static_cast<double>(s.wakeUps);
        priced += static_cast<double>(s.wakeUps) * s.sleepCostUs;
        ratios.push_back(s.WakeUpRatio());
    }
    if (watched.empty() || wakeUps <= 0)
        return;
    std::sort(ratios.begin(), ratios.end());
    const std::size_t n = ratios.size();
    const double median = n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
    const double seconds = static_cast<double>(n);
    std::printf("  its %.0f wake-ups a second, at %.1f us of processor time each (the poll's pattern taken "
                "beside it), are %.2f %% of a core; qxtool costs %.2f times its wake-ups over the %d s, "
                "median of the single seconds %.2f (goal <= 1.25)\n",
                wakeUps / seconds, priced / wakeUps, priced / seconds / 1e4,
                RunPercent(watched) * seconds * 1e4 / priced, static_cast<int>(n), median);
}

inline void PrintLatency(const char* what, const qx::WakeLatency& latency)
{
    std::printf("%s: p50 %.1f, p90 %.1f, p99 %.1f, p99.9 %.1f us (%d wake-ups)\n", what,
                latency.P50() / 1000.0, latency.P90() / 1000.0, latency.P99() / 1000.0,
                latency.P999() / 1000.0, latency.Samples());
}

inline double LoadAverage()
{
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

inline void PrintMachine(const char* when)
{
    char what[64];
    std::snprintf(what, sizeof what, "machine wake-up latency %s (load %.2f)", when, LoadAverage());
    PrintLatency(what, MeasureMachineLatency());
    std::printf("processor time per sleep and wake-up: %.1f us\n", MeasureSleepCostUs());
}

} // namespace qxbench
