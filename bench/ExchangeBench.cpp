// The quiet, exact link, measured in one run on the real clock:
// 1. standard exchanges against the simulated device through the loaded port library, exactly
//    as the program uses it: the time per exchange and its ratio to the protocol's own minimum
//    (a one-word answer is 32 received bits at two delays of at least 101 us each, 6464 us);
// 2. the register and wiper reads of a whole-state read, as one sequence;
// 3. the processor share of `qxtool --simulate` while it polls the live values.
//
//   qxbench_exchange [EXCHANGES] [POLL_SECONDS]     defaults 300 and 30

#include "SimBench.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double MicrosecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

int MeasureExchanges(TSendReceive& link, int exchanges)
{
    bool fehler = false;
    for (int i = 0; i < 10; ++i) // warm-up
        link.ReadReg(3, 1, fehler);

    int failures = 0;
    const auto start = Clock::now();
    for (int i = 0; i < exchanges; ++i) {
        link.ReadReg(3, 1, fehler);
        failures += fehler ? 1 : 0;
    }
    const double perExchangeUs = MicrosecondsSince(start) / static_cast<double>(exchanges);
    constexpr double kMinimumUs = qxbench::kExchangeMinimumUs;
    std::printf("exchanges: %d, failed: %d\n", exchanges, failures);
    std::printf("time per exchange: %.1f us\n", perExchangeUs);
    std::printf("protocol minimum:  %.1f us\n", kMinimumUs);
    std::printf("ratio:             %.4f (goal <= 1.02)\n", perExchangeUs / kMinimumUs);
    return failures;
}

// The device reads of ReadAll: three wipers, five status words, the serial number's two
// registers and the version.
int MeasureWholeStateReads(TSendReceive& link)
{
    constexpr int kRounds = 20;
    bool fehler = false;
    int failures = 0;
    const auto start = Clock::now();
    for (int round = 0; round < kRounds; ++round) {
        for (std::uint8_t poti = 0; poti < 3; ++poti) {
            link.ReadWCR(poti, fehler);
            failures += fehler ? 1 : 0;
        }
        const std::uint8_t places[][2] = {{3, 1}, {0, 2}, {0, 3}, {1, 1}, {2, 2}, {1, 2}, {1, 3}};
        for (const auto& place : places) {
            link.ReadReg(place[0], place[1], fehler);
            failures += fehler ? 1 : 0;
        }
        link.QX_Function(0, 0, fehler);
        failures += fehler ? 1 : 0;
    }
    std::printf("whole-state reads (11 exchanges): %.2f ms, failed: %d\n",
                MicrosecondsSince(start) / kRounds / 1000.0, failures);
    return failures;
}

std::string BinFolder()
{
    char path[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    const std::string exe(path, n > 0 ? static_cast<std::size_t>(n) : 0);
    return exe.substr(0, exe.rfind('/'));
}

// User and system time of a process so far, in clock ticks.
long CpuTicks(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto end = text.rfind(')'); // the command name may hold blanks
    if (end == std::string::npos)
        return -1;
    std::istringstream fields(text.substr(end + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::atol(field.c_str());
        if (i == 15)
            stime = std::atol(field.c_str());
    }
    return utime + stime;
}

int MeasurePolling(int seconds)
{
    char folder[] = "/tmp/qxbench-poll-XXXXXX";
    const std::string base = mkdtemp(folder) ? folder : "/tmp";
    constexpr int kConnectSeconds = 3;
    std::fflush(stdout); // the child must not print our buffered lines again
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("APPDATA", base.c_str(), 1);
        setenv("XDG_CONFIG_HOME", base.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", base.c_str(), 1);
        setenv("QX_SIM_STATE", (base + "/sim.state").c_str(), 1);
        if (!freopen("/dev/null", "w", stdout))
            _exit(127);
        const std::string program = BinFolder() + "/qxtool";
        const std::string quitAfter = std::to_string((kConnectSeconds + seconds + 2) * 1000);
        execl(program.c_str(), program.c_str(), "--simulate", "--quit-after", quitAfter.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::seconds(kConnectSeconds));
    const long before = CpuTicks(pid);
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const long after = CpuTicks(pid);
    const double wallS = MicrosecondsSince(start) / 1e6;
    int status = 0;
    waitpid(pid, &status, 0);
    if (before < 0 || after < 0) {
        std::fprintf(stderr, "qxtool lief nicht\n");
        return 1;
    }
    const double share = 100.0 * static_cast<double>(after - before) / static_cast<double>(sysconf(_SC_CLK_TCK)) / wallS;
    std::printf("qxtool --simulate polling for %d s: %.2f %% of one core (goal <= 3 %%)\n", seconds, share);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int exchanges = argc > 1 ? std::atoi(argv[1]) : 300;
    const int pollSeconds = argc > 2 ? std::atoi(argv[2]) : 30;
    int failures = 0;
    {
        qxbench::SimBench bench;
        TSendReceive* link = bench.Link();
        if (!link)
            return 1;
        failures += MeasureExchanges(*link, exchanges);
        failures += MeasureWholeStateReads(*link);
        std::printf("wake-up margin learnt: %.1f us\n", static_cast<double>(bench.Counter().WakeMarginNs()) / 1000.0);
    }
    const int pollResult = pollSeconds > 0 ? MeasurePolling(pollSeconds) : 0;
    return failures == 0 && pollResult == 0 ? 0 : 2;
}
