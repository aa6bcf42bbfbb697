// The quiet, exact link, measured in one run on the real clock, each figure beside a host
// that spins through every wait on the same simulated device, their turns interleaved so that
// both see the same load:
// 1. standard exchanges through the loaded port library, exactly as the program uses them: the
//    time per exchange and its ratio to the protocol's own minimum (a one-word answer is 32
//    received bits at two delays of at least 101 us each, 6464 us);
// 2. the register and wiper reads of a whole-state read, as one sequence;
// 3. the live poll's exchange, one every 100 ms: its time and the processor time it takes;
// 4. the processor share of `qxtool --simulate` (offscreen) while it polls the live values.
// The machine's wake-up latency is measured before and after, and the link's own is shown.

#include "ProcessCpu.h"
#include "SimBench.h"

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <thread>

namespace {

using qxbench::Clock;
using qxbench::MicrosecondsSince;

constexpr const char* kUsage =
    "Usage: qxbench_exchange [EXCHANGES [POLL_SECONDS]]\n"
    "  EXCHANGES     standard exchanges for each host, 50 to 100000 (default 600)\n"
    "  POLL_SECONDS  qxtool polling offscreen, 0 to 3600, 0 leaves it out (default 30)\n";

struct Pair {
    double link = 0;
    double spinning = 0;
};

void PrintPair(const char* what, const Pair& us, double minimumUs, double goal)
{
    std::printf("%s: %.1f us, spinning host %.1f us", what, us.link, us.spinning);
    if (minimumUs > 0)
        std::printf("; ratio to the minimum %.4f vs %.4f (goal <= 1.02)", us.link / minimumUs,
                    us.spinning / minimumUs);
    std::printf("; link/spinning %.4f (goal <= %.2f)\n", us.link / us.spinning, goal);
}

// Runs `round` on each host in turn, the first turn alternating, and gives the mean time of
// one round on each.
template <typename Round> Pair Interleaved(qxbench::SimBench& bench, int rounds, Round round)
{
    Pair total;
    for (int r = 0; r < rounds; ++r) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool spinning = (turn + r) % 2 == 1;
            const auto start = Clock::now();
            round(spinning ? *bench.Spinning() : *bench.Link());
            (spinning ? total.spinning : total.link) += MicrosecondsSince(start);
        }
    }
    return {total.link / rounds, total.spinning / rounds};
}

int failures = 0;

void Count(bool fehler)
{
    failures += fehler ? 1 : 0;
}

void MeasureExchanges(qxbench::SimBench& bench, int exchanges)
{
    constexpr int kBlock = 25;
    bool fehler = false;
    for (int i = 0; i < 10; ++i) { // warm-up
        bench.Link()->ReadReg(3, 1, fehler);
        bench.Spinning()->ReadReg(3, 1, fehler);
    }
    const Pair block = Interleaved(bench, exchanges / kBlock, [&](TSendReceive& link) {
        for (int i = 0; i < kBlock; ++i) {
            link.ReadReg(3, 1, fehler);
            Count(fehler);
        }
    });
    std::printf("exchanges: %d for each host\n", exchanges / kBlock * kBlock);
    PrintPair("time per exchange", {block.link / kBlock, block.spinning / kBlock},
              qxbench::kExchangeMinimumUs, 1.01);
}

// The device reads of ReadAll: three wipers, five status words, the serial number's two
// registers and the version.
void MeasureWholeStateReads(qxbench::SimBench& bench)
{
    const Pair us = Interleaved(bench, 20, [&](TSendReceive& link) {
        bool fehler = false;
        for (std::uint8_t poti = 0; poti < 3; ++poti) {
            link.ReadWCR(poti, fehler);
            Count(fehler);
        }
        const std::uint8_t places[][2] = {{3, 1}, {0, 2}, {0, 3}, {1, 1}, {2, 2}, {1, 2}, {1, 3}};
        for (const auto& place : places) {
            link.ReadReg(place[0], place[1], fehler);
            Count(fehler);
        }
        link.QX_Function(0, 0, fehler);
        Count(fehler);
    });
    PrintPair("whole-state read (11 exchanges)", us, 0, 1.05);
}

double ThreadCpuUs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// The live poll as the window runs it: one exchange every 100 ms.
void MeasureLivePolls(qxbench::SimBench& bench)
{
    constexpr int kPolls = 40;
    constexpr double kPeriodUs = 100'000;
    double wallUs = 0, longestUs = 0, cpuUs = 0, spinningUs = 0;
    for (int i = 0; i < kPolls; ++i) {
        const auto start = Clock::now();
        const double cpuStart = ThreadCpuUs();
        Count(!bench.Link()->ExchangeLiveValues(false));
        const double pollUs = MicrosecondsSince(start);
        cpuUs += ThreadCpuUs() - cpuStart;
        wallUs += pollUs;
        longestUs = std::max(longestUs, pollUs);
        const auto reference = Clock::now();
        Count(!bench.Spinning()->ExchangeLiveValues(false));
        spinningUs += MicrosecondsSince(reference);
        std::this_thread::sleep_until(start + std::chrono::microseconds(static_cast<long>(kPeriodUs)));
    }
    std::printf("live poll (4 words): %.1f ms, longest %.1f ms (must fit 100 ms), spinning host %.1f ms\n",
                wallUs / kPolls / 1000, longestUs / 1000, spinningUs / kPolls / 1000);
    std::printf("live poll processor time: %.2f ms per poll, %.2f %% of a core at one poll per 100 ms "
                "(spinning host %.2f %%)\n",
                cpuUs / kPolls / 1000, 100 * cpuUs / kPolls / kPeriodUs,
                100 * spinningUs / kPolls / kPeriodUs);
}

int MeasurePolling(int seconds)
{
    qxbench::IsolateProgramData();
    constexpr int kConnectSeconds = 3;
    std::fflush(stdout); // the child must not print our buffered lines again
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        if (!freopen("/dev/null", "w", stdout))
            _exit(127);
        const std::string program = qxbench::BinFolder() + "/qxtool";
        const std::string quitAfter = std::to_string((kConnectSeconds + seconds + 2) * 1000);
        execl(program.c_str(), program.c_str(), "--simulate", "--quit-after", quitAfter.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::seconds(kConnectSeconds));
    const std::vector<qxbench::PollingSecond> watched = qxbench::WatchEachSecond(pid, seconds);
    int status = 0;
    waitpid(pid, &status, 0);
    if (static_cast<int>(watched.size()) < seconds) {
        std::fprintf(stderr, "qxtool did not run\n");
        return 1;
    }
    std::printf("qxtool --simulate polling offscreen for %d s: %.2f %% of one core (goal <= 3 %%)\n", seconds,
                qxbench::RunPercent(watched));
    qxbench::PrintWakeUpShare(watched);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qxbench::Argument args[] = {{"EXCHANGES", 50, 100'000, 600}, {"POLL_SECONDS", 0, 3600, 30}};
    qxbench::ParseArguments(argc, argv, kUsage, args);
    qxbench::PrintMachine("before");
    {
        qxbench::SimBench bench;
        if (!bench.Link())
            return 1;
        MeasureExchanges(bench, static_cast<int>(args[0].value));
        MeasureWholeStateReads(bench);
        MeasureLivePolls(bench);
        qxbench::PrintLatency("wake-up latency the link learnt", bench.Link()->WakeLatency());
        std::printf("failed exchanges: %d\n", failures);
    }
    const int pollResult = args[1].value > 0 ? MeasurePolling(static_cast<int>(args[1].value)) : 0;
    qxbench::PrintMachine("after");
    return failures == 0 && pollResult == 0 ? 0 : 2;
}
