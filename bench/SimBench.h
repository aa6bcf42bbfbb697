#pragma once
// What the link benchmarks share: the simulated device loaded as the program loads it, with
// a state file of its own that is removed at the end; two hosts on it, the link as the program
// runs it on the real clock and a reference host that spins through every wait; the machine's
// own wake-up latency.

#include "BenchArguments.h"

#include "link/QXSendReceiveUtil.h"
#include "platform/PerformanceCounter.h"
#include "platform/PortIO.h"
#include "platform/WakeLatency.h"

#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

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

// Lets `seconds` pass while another process polls, and gives the price of a sleep and
// wake-up over that time: a short sample every second (a fiftieth of it), since the price
// follows the machine's load from one second to the next.
inline double SleepCostWhile(int seconds)
{
    double sumUs = 0;
    const auto start = Clock::now();
    for (int second = 1; second <= seconds; ++second) {
        sumUs += MeasureSleepCostUs(200);
        std::this_thread::sleep_until(start + std::chrono::seconds(second));
    }
    return seconds > 0 ? sumUs / seconds : 0;
}

// What a polling process's wake-ups alone cost at the price of a sleep and wake-up measured
// beside it, and how much the whole process costs against them: the rest is its own work.
inline void PrintWakeUpShare(double programPercent, double wakeUpsPerSecond, double sleepCostUs)
{
    const double wakeUpsPercent = wakeUpsPerSecond * sleepCostUs / 1e4;
    std::printf("  its %.0f wake-ups a second, at %.1f us of processor time each (sampled every second "
                "meanwhile), are %.2f %% of it; qxtool costs %.2f times its wake-ups (goal <= 1.25)\n",
                wakeUpsPerSecond, sleepCostUs, wakeUpsPercent,
                wakeUpsPercent > 0 ? programPercent / wakeUpsPercent : 0);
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
