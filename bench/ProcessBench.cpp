// Whole-process benchmarks of the program on the simulated device, offscreen:
//   qxbench_process startup [RUNS]   start-up to a shown main window, against an empty Qt
//                                    window of the same size started the same way
//   qxbench_process memory [SECONDS] resident memory after SECONDS of polling (default 60)
#include "BenchArguments.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Gives the folder of the running executable, so that the programs beside it are found whatever
// the working directory. When the link can't be read the result is an empty string.
std::string BinFolder()
{
    char path[4096] = {};
    // readlink writes no terminating zero, so the string is built from the returned length.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    std::string exe(path, n > 0 ? static_cast<std::size_t>(n) : 0);
    return exe.substr(0, exe.rfind('/'));
}

// Starts args[0], a full path, as a child and returns its pid at once; the caller has to wait for
// it. The list must not be empty.
pid_t Spawn(const std::vector<std::string>& args)
{
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        // The pointers borrow the strings of args, which stay alive in the child until execv
        // replaces it.
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (!freopen("/dev/null", "w", stdout))
            _exit(127);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and buffers copied from the
        // parent, and 127 reaches RunMs as a failed run.
        _exit(127);
    }
    return pid;
}

// Wall time from before the fork until the child has ended, so loading and shutdown count too. A
// failed run is reported on stderr, but its time is still returned.
double RunMs(const std::vector<std::string>& args)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = Spawn(args);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "%s endete mit Fehler\n", args[0].c_str());
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Works on a copy, so the caller's order stays. An even count gives the upper middle value: of 4
// values, index 2. The list must not be empty, which the minimum of one run ensures.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

long ResidentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // The number follows the six characters of the label; atol skips the blanks and stops
        // before the unit.
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    // No such line was found, as when the process has already ended.
    return -1;
}

void PrepareEnvironment()
{
    // A writable array, because mkdtemp replaces the X characters in place.
    char folder[] = "/tmp/qxbench-XXXXXX";
    const std::string base = mkdtemp(folder) ? folder : "/tmp";
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("APPDATA", base.c_str(), 1);
    setenv("XDG_CONFIG_HOME", base.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", base.c_str(), 1);
    setenv("QX_SIM_STATE", (base + "/sim.state").c_str(), 1);
}

int Startup(int runs)
{
    const std::string bin = BinFolder();
    const std::vector<std::string> empty = {bin + "/qxbench_empty_window"};
    const std::vector<std::string> program = {bin + "/qxtool", "--simulate", "--quit-after", "0"};
    RunMs(empty); // warm the file cache
    RunMs(program);
    std::vector<double> emptyMs, programMs;
    // Taking turns lets a changing machine load fall on both programs alike.
    for (int i = 0; i < runs; ++i) {
        emptyMs.push_back(RunMs(empty));
        programMs.push_back(RunMs(program));
    }
    const double e = Median(emptyMs), p = Median(programMs);
    std::printf("runs: %d (median)\n", runs);
    std::printf("empty Qt window:      %.1f ms\n", e);
    std::printf("qxtool main window:   %.1f ms\n", p);
    std::printf("added by the program: %.1f ms (goal < 150 ms)\n", p - e);
    return 0;
}

int Memory(int seconds)
{
    const std::string bin = BinFolder();
    // The program runs 2 s longer than the wait below, 62000 ms for 60 s, so that it is still
    // alive when its memory is read.
    const pid_t pid =
        Spawn({bin + "/qxtool", "--simulate", "--quit-after", std::to_string(seconds * 1000 + 2000)});
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const long kb = ResidentKb(pid);
    int status = 0;
    waitpid(pid, &status, 0);
    std::printf("resident memory after %d s of polling: %.1f MB (goal < 80 MB)\n", seconds, kb / 1024.0);
    return kb > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    constexpr const char* kUsage = "Usage: qxbench_process startup [RUNS] | memory [SECONDS]\n"
                                   "  RUNS     start-ups of each program, 1 to 1000 (default 15)\n"
                                   "  SECONDS  polling before the reading, 1 to 3600 (default 60)\n";
    const std::string mode = argc > 1 ? argv[1] : "startup";
    if (mode == "--help" || mode == "-h") {
        std::printf("%s", kUsage);
        return 0;
    }
    if (mode != "startup" && mode != "memory") {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    qxbench::Argument args[] = {mode == "startup" ? qxbench::Argument{"RUNS", 1, 1000, 15}
                                                  : qxbench::Argument{"SECONDS", 1, 3600, 60}};
    // Skips the mode word, so that the number after it becomes argument 1: "startup 20" passes a
    // count of 2. Without arguments the count stays 1 and the default holds.
    qxbench::ParseArguments(argc > 1 ? argc - 1 : 1, argv + (argc > 1 ? 1 : 0), kUsage, args);
    // Must come before the first Spawn, since children inherit the environment as it is at the
    // fork.
    PrepareEnvironment();
    const int value = static_cast<int>(args[0].value);
    return mode == "startup" ? Startup(value) : Memory(value);
}
