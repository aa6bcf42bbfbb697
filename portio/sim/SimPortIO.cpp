// The port-I/O library of the simulated Quietrix. Like a card, the device sits at one base
// address: 0x378, or the hexadecimal value of QX_SIM_BASE ("278", "0xD010"). Reads elsewhere
// give 0xFF and writes there go nowhere, so a wrong port choice loses the connection as it
// would with hardware. The device keeps its non-volatile state in the default state file.
// QX_SIM_FAULTS injects faults for trials by hand, e.g.
// "drop=3,damage=2,stuckwiper=1,failstore,novoltage"; for the program transfer also
// "refusecompare,shortflash=N,silentrestart,deadrestart,refuserestart".
// The device's frames, answers and faults go to the logging category qx.sim at debug level,
// so a program's --trace captures them beside its own.

#include "sim/Quietrix.h"

#include <QLoggingCategory>
#include <QString>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#define QX_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

Q_LOGGING_CATEGORY(lcSim, "qx.sim", QtWarningMsg)

std::int64_t SteadyNowUs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// "name" alone gives fallback; "name=N" gives N.
int Argument(std::string_view item, std::string_view name, int fallback)
{
    if (item.size() <= name.size() || item[name.size()] != '=')
        return fallback;
    int value = 0;
    for (const char c : item.substr(name.size() + 1)) {
        if (c < '0' || c > '9' || value > 100000)
            return fallback;
        value = value * 10 + (c - '0');
    }
    return value;
}

// False when the name is none of the device's faults.
bool ApplyFault(sim::Quietrix& device, std::string_view item)
{
    const auto is = [&](std::string_view name) {
        return item.substr(0, name.size()) == name && (item.size() == name.size() || item[name.size()] == '=');
    };
    if (is("novoltage")) {
        device.SetNoVoltage(true);
    } else if (is("failstore")) {
        device.SetFailingStore(true);
    } else if (is("drop")) {
        device.DropNextFrames(Argument(item, "drop", 1));
    } else if (is("damage")) {
        device.DamageNextAnswers(Argument(item, "damage", 1));
    } else if (is("stuckwiper")) {
        const int poti = Argument(item, "stuckwiper", -1);
        for (int p = 0; p < 4; ++p)
            device.SetStuckWiper(p, poti < 0 || poti == p);
    } else if (is("refusecompare")) {
        device.RefuseNextCompare();
    } else if (is("shortflash")) {
        device.ShortenNextFlashWrite(Argument(item, "shortflash", 1));
    } else if (is("silentrestart")) {
        device.SetRestartFault(sim::Quietrix::RestartFault::Silent);
    } else if (is("deadrestart")) {
        device.SetRestartFault(sim::Quietrix::RestartFault::Dead);
    } else if (is("refuserestart")) {
        device.SetRestartFault(sim::Quietrix::RestartFault::Refused);
    } else {
        return false;
    }
    return true;
}

// Applies the listed faults; gives the text of the error when a name is unknown, since a
// misspelt fault would otherwise run a trial without the fault it was meant to show.
std::string ApplyFaults(sim::Quietrix& device, std::string_view list)
{
    std::string unknown;
    while (!list.empty()) {
        const auto end = list.find_first_of(", ;");
        const std::string_view item = list.substr(0, end);
        if (!item.empty() && !ApplyFault(device, item))
            unknown += (unknown.empty() ? "\"" : ", \"") + std::string(item) + "\"";
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
    }
    if (unknown.empty())
        return {};
    return "QX_SIM_FAULTS: unbekannter Fehler " + unknown
        + " (bekannt: drop, damage, stuckwiper, failstore, novoltage, refusecompare, shortflash, silentrestart, "
          "deadrestart, refuserestart).";
}

// "378", "0x378", "D010": one to four hexadecimal digits.
std::optional<std::uint16_t> ParseBase(std::string_view text)
{
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    if (text.empty() || text.size() > 4)
        return std::nullopt;
    unsigned value = 0;
    for (const char c : text) {
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return static_cast<std::uint16_t>(value);
}

// Two programs must never interleave frames on one device: the first to open the state file
// holds a lock beside it for its lifetime; the folder is made first, so a fresh device is
// guarded as well. Gives the error text when another program holds it.
std::string LockStateFile(const std::string& stateFile)
{
    if (stateFile.empty())
        return {};
    if (const auto slash = stateFile.rfind('/'); slash != std::string::npos && slash > 0) {
        std::error_code ignored;  // a folder that cannot be made fails the open below
        std::filesystem::create_directories(stateFile.substr(0, slash), ignored);
    }
    const std::string lockFile = stateFile + ".lock";
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        // Nothing can be kept there either: every store will fail and say so.
        qCWarning(lcSim).noquote() << QStringLiteral("Die Sperrdatei %1 kann nicht angelegt werden.")
                                          .arg(QString::fromStdString(lockFile));
        return {};
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        return "Schnittstelle belegt: der simulierte Quietrix (" + stateFile
            + ") wird von einem anderen Programm benutzt.";
    }
    return {};  // the descriptor stays open and keeps the lock until the program ends
}

struct SimulatedPort {
    // The lock comes before the state: a device that another program holds neither reads nor
    // writes the state file.
    SimulatedPort()
        : error(LockStateFile(sim::DefaultStateFile()))
        , code(error.empty() ? 0 : -EBUSY)
        , device(SteadyNowUs, error.empty() ? sim::DefaultStateFile() : std::string())
    {
        device.SetLogHook([](const std::string& line) {
            if (lcSim().isDebugEnabled())
                qCDebug(lcSim).noquote() << QString::fromStdString(line);
        });
        device.SetWarningHook(
            [](const std::string& line) { qCWarning(lcSim).noquote() << QString::fromStdString(line); });
        if (const char* faults = std::getenv("QX_SIM_FAULTS")) {
            const std::string problem = ApplyFaults(device, faults);
            if (!problem.empty()) {
                std::fprintf(stderr, "qxportio_sim: %s\n", problem.c_str());
                Fail(problem, -EINVAL);
            }
        }
        ReadBase();
    }

    // A value that is no address is an error the user sees, not a silent default.
    void ReadBase()
    {
        const char* text = std::getenv("QX_SIM_BASE");
        if (!text || !*text)
            return;
        if (const auto parsed = ParseBase(text)) {
            base = *parsed;
            return;
        }
        const std::string problem = "QX_SIM_BASE=\"" + std::string(text)
            + "\" ist keine hexadezimale Adresse (z. B. 378 oder D010); der simulierte Quietrix "
              "sitzt an 0378.";
        std::fprintf(stderr, "qxportio_sim: %s\n", problem.c_str());
        Fail(problem, -EINVAL);
    }

    // The first reason decides the code: a port in use stays "in use" whatever else is wrong.
    void Fail(const std::string& problem, int reason)
    {
        error += (error.empty() ? "" : " ") + problem;
        if (code == 0)
            code = reason;
    }

    // The register of the device an address reaches, -1 outside it.
    int Register(unsigned short address) const
    {
        const int reg = static_cast<int>(address) - static_cast<int>(base);
        return reg >= 0 && reg <= 2 ? reg : -1;
    }

    std::mutex lock;
    std::uint16_t base = 0x378;
    std::string error;
    int code; // 0, or the negative errno QxPortSelect gives
    std::string list;
    sim::Quietrix device;
};

SimulatedPort& Port()
{
    static SimulatedPort port;
    return port;
}

} // namespace

QX_EXPORT unsigned char Inp32(unsigned short address)
{
    SimulatedPort& port = Port();
    std::lock_guard guard(port.lock);
    const int reg = port.Register(address);
    return reg < 0 ? 0xFF : port.device.ReadRegister(reg);
}

QX_EXPORT void Out32(unsigned short address, unsigned char value)
{
    SimulatedPort& port = Port();
    std::lock_guard guard(port.lock);
    if (const int reg = port.Register(address); reg >= 0)
        port.device.WriteRegister(reg, value);
}

// Any address can be chosen; only the device's own one answers.
QX_EXPORT int QxPortSelect(unsigned short)
{
    SimulatedPort& port = Port();
    std::lock_guard guard(port.lock);
    return port.code;
}

QX_EXPORT const char* QxPortLastError(void)
{
    SimulatedPort& port = Port();
    std::lock_guard guard(port.lock);
    return port.error.c_str();
}

QX_EXPORT const char* QxPortList(void)
{
    SimulatedPort& port = Port();
    std::lock_guard guard(port.lock);
    char address[8];
    std::snprintf(address, sizeof address, "%04X", static_cast<unsigned>(port.base));
    port.list = std::string(address) + " (simulierter Quietrix)";
    return port.list.c_str();
}
