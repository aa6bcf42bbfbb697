#pragma once
// Processes the benchmarks start and watch: the program beside the benchmark, an isolated
// data folder, and the processor time a process has used so far.

#include <dirent.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace qxbench {

inline std::string BinFolder()
{
    char path[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    const std::string exe(path, n > 0 ? static_cast<std::size_t>(n) : 0);
    return exe.substr(0, exe.rfind('/'));
}

// User and system time of a process so far, in seconds; negative when it is gone.
inline double CpuSeconds(pid_t pid)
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
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Adds up what `read` takes from one file of each thread of a process ("schedstat",
// "status"); negative when the process is gone.
template <class Read> std::int64_t SumOverThreads(pid_t pid, const char* file, Read read)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir)
        return -1;
    std::int64_t sum = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream in(tasks + "/" + entry->d_name + "/" + file);
        sum += read(in);
    }
    closedir(dir);
    return sum;
}

// The time the threads of a process have run so far, in nanoseconds, as the scheduler counts it
// (exact, unlike the clock ticks of CpuSeconds); negative when the process is gone.
inline std::int64_t RunNanoseconds(pid_t pid)
{
    return SumOverThreads(pid, "schedstat", [](std::ifstream& schedstat) {
        std::int64_t ns = 0;
        return schedstat >> ns ? ns : 0;
    });
}

// How often the threads of a process have given the processor away so far (each such sleep
// ends in a wake-up); negative when the process is gone.
inline std::int64_t VoluntarySwitches(pid_t pid)
{
    return SumOverThreads(pid, "status", [](std::ifstream& status) {
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                return static_cast<std::int64_t>(std::atoll(line.c_str() + line.find(':') + 1));
        }
        return std::int64_t{0};
    });
}

// A fresh folder for the program's data, settings and simulated device, set in the
// environment of the processes started after.
inline std::string IsolateProgramData()
{
    char folder[] = "/tmp/qxbench-poll-XXXXXX";
    const std::string base = mkdtemp(folder) ? folder : "/tmp";
    setenv("APPDATA", base.c_str(), 1);
    setenv("XDG_CONFIG_HOME", base.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", base.c_str(), 1);
    setenv("QX_SIM_STATE", (base + "/sim.state").c_str(), 1);
    return base;
}

} // namespace qxbench
