// The connected, polling window, measured in one run on the simulated device:
// 1. a real window on an X server (xcb on Xvfb): the processor share of qxtool and of the X
//    server while qxtool polls the live values;
// 2. the same offscreen;
// 3. the poll's period, from the times of the live-value frames in a traced offscreen run.
//
//   qxbench_window [SECONDS]    each measurement, 5 to 3600 (default 30)

#include "ProcessCpu.h"
#include "SimBench.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* kUsage = "Usage: qxbench_window [SECONDS]\n"
                               "  SECONDS  each measurement, 5 to 3600 (default 30)\n";
// Head start in seconds. MeasureCpu sleeps this long first, which keeps start-up and connecting
// out of the shares, and StartQxtool adds it to the program's run time.
constexpr int kConnectSeconds = 3;

// Forks and execs qxtool against the simulated device and gives its process id at once. The
// program ends by itself through --quit-after, so the caller has to reap it with waitpid. An empty
// trace leaves out the --trace option.
pid_t StartQxtool(const std::string& platform, int seconds, const std::string& trace = {})
{
    // The child gets a copy of stdout's buffer, and its freopen would flush that copy, so text
    // still pending here would be printed twice.
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
        if (!freopen("/dev/null", "w", stdout))
            _exit(127);
        const std::string program = qxbench::BinFolder() + "/qxtool";
        // Connecting, the measurement and two spare seconds: for 30 s this is (3 + 30 + 2) * 1000
        // = 35000 ms. Without the spare time the program could quit within the last measured
        // second.
        const std::string quitAfter = std::to_string((kConnectSeconds + seconds + 2) * 1000);
        if (trace.empty())
            execl(program.c_str(), program.c_str(), "--simulate", "--quit-after", quitAfter.c_str(),
                  static_cast<char*>(nullptr));
        else
            execl(program.c_str(), program.c_str(), "--simulate", "--quit-after", quitAfter.c_str(),
                  "--trace", trace.c_str(), static_cast<char*>(nullptr));
        // Reached when execl fails. _exit skips the exit handlers and stdio buffers copied from
        // the parent, and the non-zero status makes MeasureCpu reject the run.
        _exit(127);
    }
    return pid;
}

// Starts Xvfb on a free display; gives its process and sets DISPLAY, or -1.
pid_t StartXServer()
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        if (!freopen("/dev/null", "w", stderr))
            _exit(127);
        const std::string fd = std::to_string(pipeFds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // With the parent's own write end open, read would never see end of file, and a server that
    // dies early would hang the loop below.
    close(pipeFds[1]);
    // The whole line: Xvfb may write the number and its line end apart, and a pipe closed in
    // between makes the second write fail, which ends the server.
    char number[16] = {};
    // Bytes read so far, and also the next write position. The loop stops at 15, so the array
    // keeps a closing zero.
    ssize_t n = 0;
    while (n < static_cast<ssize_t>(sizeof(number)) - 1 &&
           std::memchr(number, '\n', static_cast<std::size_t>(n)) == nullptr) {
        const ssize_t got = read(pipeFds[0], number + n, sizeof(number) - 1 - static_cast<std::size_t>(n));
        if (got <= 0)
            break;
        n += got;
    }
    close(pipeFds[0]);
    if (n <= 0) {
        waitpid(pid, nullptr, 0);
        return -1;
    }
    std::string display = ":";
    for (ssize_t i = 0; i < n && number[i] >= '0' && number[i] <= '9'; ++i)
        display.push_back(number[i]);
    setenv("DISPLAY", display.c_str(), 1);
    return pid;
}

// Processor shares in percent of one core. program stays -1 when the run failed, which main tests;
// server stays 0 when no X server was measured.
struct Shares {
    double program = -1;
    double server = 0;
    std::vector<qxbench::PollingSecond> seconds;
};

// Watches the program and then reaps it, so its process id is spent on return. A server of 0 or
// less means there is none to measure.
Shares MeasureCpu(pid_t program, pid_t server, int seconds)
{
    std::this_thread::sleep_for(std::chrono::seconds(kConnectSeconds));
    const double serverBefore = server > 0 ? qxbench::CpuSeconds(server) : 0;
    const auto start = qxbench::Clock::now();
    std::vector<qxbench::PollingSecond> watched = qxbench::WatchEachSecond(program, seconds);
    // Read before waitpid, so that the server's time and wallS cover the same span without the
    // program's shutdown. 0.6 s of processor time over 30 s of wall time gives 2 %.
    const double serverAfter = server > 0 ? qxbench::CpuSeconds(server) : 0;
    const double wallS = qxbench::MicrosecondsSince(start) / 1e6;
    int status = 0;
    waitpid(program, &status, 0);
    // A program that ended before the last second, was killed or exited with an error gives the
    // default Shares, whose program is -1.
    if (static_cast<int>(watched.size()) < seconds || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    // Braced initialisers run left to right, so RunPercent reads watched before it is moved from.
    return {qxbench::RunPercent(watched), 100 * (serverAfter - serverBefore) / wallS, std::move(watched)};
}

// Milliseconds of the day of every live-value frame the trace shows.
std::vector<double> LivePollTimes(const std::string& trace)
{
    std::ifstream in(trace);
    std::vector<double> times;
    std::string line;
    while (std::getline(in, line)) {
        // "HH:mm:ss.zzz qx.link sent 0d99 ..."
        if (line.size() < 30 || line.find(" qx.link sent 0d99 ") != 12)
            continue;
        // 01:02:03.456 gives (1 * 60 + 2) * 60 + 3 = 3723 s, so 3723456 ms.
        const double ms = ((std::stoi(line.substr(0, 2)) * 60 + std::stoi(line.substr(3, 2))) * 60 +
                           std::stoi(line.substr(6, 2))) *
                              1000.0 +
                          std::stoi(line.substr(9, 3));
        times.push_back(ms);
    }
    return times;
}

int MeasurePeriod(int seconds)
{
    const std::string trace = qxbench::IsolateProgramData() + "/trace.txt";
    int status = 0;
    waitpid(StartQxtool("offscreen", seconds, trace), &status, 0);
    const std::vector<double> times = LivePollTimes(trace);
    if (times.size() < 10) {
        std::fprintf(stderr, "too few live polls in the trace (%zu)\n", times.size());
        return 1;
    }
    // The connection's first polls settle the timer; look at the rest.
    std::vector<double> periods;
    // The first period taken is times[5] - times[4]. At least ten times were required above, so at
    // least five periods remain and the mean, the median and both ends are defined.
    for (std::size_t i = 5; i < times.size(); ++i)
        periods.push_back(times[i] - times[i - 1]);
    double sum = 0;
    for (const double p : periods)
        sum += p;
    std::sort(periods.begin(), periods.end());
    const double mean = sum / static_cast<double>(periods.size());
    const auto within =
        std::count_if(periods.begin(), periods.end(), [](double p) { return p >= 95 && p <= 105; });
    std::printf(
        "live poll period (traced, offscreen): mean %.1f ms, median %.0f, shortest %.0f, longest %.0f ms; "
        "%.0f %% of %zu periods within 95..105 ms (goal 100 ms +- 5 %%)\n",
        mean, periods[periods.size() / 2], periods.front(), periods.back(),
        100.0 * static_cast<double>(within) / static_cast<double>(periods.size()), periods.size());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qxbench::Argument args[] = {{"SECONDS", 5, 3600, 30}};
    qxbench::ParseArguments(argc, argv, kUsage, args);
    const int seconds = static_cast<int>(args[0].value);
    qxbench::PrintMachine("before");
    int result = 0;

    const pid_t server = StartXServer();
    if (server < 0) {
        std::fprintf(stderr, "Xvfb did not start (scripts/install-deps.sh installs it)\n");
        result = 1;
    } else {
        qxbench::IsolateProgramData();
        const Shares x = MeasureCpu(StartQxtool("xcb", seconds), server, seconds);
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
        if (x.program < 0) {
            std::fprintf(stderr, "qxtool did not run on the X server\n");
            result = 1;
        } else {
            std::printf(
                "window on Xvfb (xcb), polling %d s: qxtool %.2f %% + X server %.2f %% = %.2f %% of one core "
                "(goal <= 3 %%)\n",
                seconds, x.program, x.server, x.program + x.server);
            qxbench::PrintWakeUpShare(x.seconds);
        }
    }

    qxbench::IsolateProgramData();
    const Shares offscreen = MeasureCpu(StartQxtool("offscreen", seconds), -1, seconds);
    if (offscreen.program < 0) {
        std::fprintf(stderr, "qxtool did not run offscreen\n");
        result = 1;
    } else {
        std::printf("offscreen, polling %d s: qxtool %.2f %% of one core (goal <= 3 %%)\n", seconds,
                    offscreen.program);
        qxbench::PrintWakeUpShare(offscreen.seconds);
    }
    // Capped at 10 s, which at one poll every 100 ms still gives about 100 periods.
    result |= MeasurePeriod(std::min(seconds, 10));
    qxbench::PrintMachine("after");
    return result;
}
