// The port-I/O library of the simulated Quietrix. Like a card, the device sits at one base
// address: 0x378, or the hexadecimal value of QX_SIM_BASE ("278", "0xD010"). Reads elsewhere
// give 0xFF and writes there go nowhere, so a wrong port choice loses the connection as it
// would with hardware. The device keeps its non-volatile state in the default state file.
// QX_SIM_FAULTS injects faults for trials by hand, e.g.
// "drop=3,damage=2,stuckwiper=1,failstore,novoltage"; for the program transfer also
// "refusecompare,shortflash=N,silentrestart,deadrestart,refuserestart".
// The device's frames, answers and faults go to the logging category qx.sim at debug level,
// so a program's --trace captures them beside its own.

#include "protocol/PortFindings.h"
#include "sim/Quietrix.h"

#include <QLoggingCategory>
#include <QString>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

constexpr const char* kKnownFaults =
    "drop, damage, stuckwiper, failstore, novoltage, refusecompare, shortflash, silentrestart, deadrestart, "
    "refuserestart";

// Applies the listed faults and keeps them in applied; gives the unknown names, since a
// misspelt fault would otherwise run a trial without the fault it was meant to show.
std::string ApplyFaults(sim::Quietrix& device, std::string_view list, std::vector<std::string>& applied)
{
    std::string unknown;
    while (!list.empty()) {
        const auto end = list.find_first_of(", ;");
        const std::string_view item = list.substr(0, end);
        if (!item.empty()) {
            if (ApplyFault(device, item))
                applied.emplace_back(item);
            else
                unknown += (unknown.empty() ? "" : ", ") + std::string(item);
        }
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
    }
    return unknown;
}

std::string Hex4(std::uint16_t value)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(value));
    return text;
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
// guarded as well. False when another program holds it.
bool LockStateFile(const std::string& stateFile)
{
    if (stateFile.empty())
        return true;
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
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        return false;
    }
    return true; // the descriptor stays open and keeps the lock until the program ends
}

struct SimulatedPort {
    // The lock comes before the state: a device that another program holds neither reads nor
    // writes the state file.
    SimulatedPort()
        : stateFile(sim::DefaultStateFile())
        , locked(LockStateFile(stateFile))
        , device(SteadyNowUs, locked ? stateFile : std::string())
    {
        if (!locked)
            Fail("Schnittstelle belegt: der simulierte Quietrix (" + stateFile +
                     ") wird von einem anderen Programm benutzt.",
                 -EBUSY, PortFindings::FaultLine("sim-busy", {{"state", stateFile}}));
        device.SetLogHook([](const std::string& line) {
            if (lcSim().isDebugEnabled())
                qCDebug(lcSim).noquote() << QString::fromStdString(line);
        });
        device.SetWarningHook(
            [](const std::string& line) { qCWarning(lcSim).noquote() << QString::fromStdString(line); });
        if (const char* faults = std::getenv("QX_SIM_FAULTS")) {
            const std::string unknown = ApplyFaults(device, faults, applied);
            if (!unknown.empty())
                Fail("QX_SIM_FAULTS: unbekannter Fehler \"" + unknown + "\" (bekannt: " + kKnownFaults + ").",
                     -EINVAL,
                     PortFindings::FaultLine("sim-faults-unknown",
                                             {{"names", unknown}, {"known", kKnownFaults}}));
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
        Fail("QX_SIM_BASE=\"" + std::string(text) +
                 "\" ist keine hexadezimale Adresse (z. B. 378 oder D010); der simulierte Quietrix "
                 "sitzt an 0378.",
             -EINVAL, PortFindings::FaultLine("sim-base-invalid", {{"value", text}, {"base", Hex4(base)}}));
    }

    // The first reason decides the code: a port in use stays "in use" whatever else is wrong.
    // The program prints the reasons (the faults, worded by it), each once.
    void Fail(const std::string& problem, int reason, const std::string& fault)
    {
        error += (error.empty() ? "" : " ") + problem;
        faults += fault + '\n';
        if (code == 0)
            code = reason;
    }

    // The simulated device's side of a connection check: where it sits, whether this program
    // has it, and the faults it was started with.
    std::string Diagnose(std::uint16_t selected) const
    {
        using PortFindings::Finding;
        using PortFindings::State;
        std::vector<Finding> findings;
        findings.push_back({"sim", State::Ok, {{"base", Hex4(base)}, {"state", stateFile}}});
        if (selected == base)
            findings.push_back({"sim-base", State::Ok, {{"base", Hex4(base)}}});
        else
            findings.push_back(
                {"sim-base-other", State::Problem, {{"base", Hex4(selected)}, {"sim", Hex4(base)}}});
        if (locked)
            findings.push_back({"sim-claim", State::Ok, {{"state", stateFile}}});
        else
            findings.push_back({"sim-busy", State::Problem, {{"state", stateFile}}});
        for (const std::string& fault : applied) {
            const auto equals = fault.find('=');
            PortFindings::Facts facts{{"name", fault.substr(0, equals)}};
            if (equals != std::string::npos)
                facts.emplace_back("count", fault.substr(equals + 1));
            findings.push_back({"sim-fault", State::Problem, std::move(facts)});
        }
        std::string text = PortFindings::FindingLines(findings);
        // The reasons a start refused (an unknown fault, a bad base) are findings too.
        std::string_view rest = faults;
        while (!rest.empty()) {
            const auto end = rest.find('\n');
            const std::string_view line = rest.substr(0, end);
            if (!line.empty() && line.substr(0, 8) != "sim-busy") {
                const auto tab = line.find('\t');
                text += std::string(line.substr(0, tab)) + "\tproblem" +
                        (tab == std::string_view::npos ? std::string() : std::string(line.substr(tab))) +
                        '\n';
            }
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
        return text;
    }

    // The register of the device an address reaches, -1 outside it.
    int Register(unsigned short address) const
    {
        const int reg = static_cast<int>(address) - static_cast<int>(base);
        return reg >= 0 && reg <= 2 ? reg : -1;
    }

    std::mutex lock;
    std::uint16_t base = 0x378;
    std::string stateFile;
    bool locked;
    std::string error;
    std::string faults; // the reasons as fault lines (protocol/PortFindings.h)
    int code = 0;       // 0, or the negative errno QxPortSelect gives
    std::vector<std::string> applied;
    std::string list;
    std::string diagnosis;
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

QX_EXPORT const char* QxPortLastFault(void)
{
    SimulatedPort& port = Port();
    std::lock_guard guard(port.lock);
    return port.faults.c_str();
}

QX_EXPORT const char* QxPortDiagnose(unsigned short base)
{
    SimulatedPort& port = Port();
    std::lock_guard guard(port.lock);
    port.diagnosis = port.Diagnose(base);
    return port.diagnosis.c_str();
}
