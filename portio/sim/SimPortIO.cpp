// The port-I/O library of the simulated Quietrix. Like a card, the device sits at one base
// address: 0x378, or the hexadecimal value of QX_SIM_BASE ("278", "0xD010"). Reads elsewhere
// give 0xFF and writes there go nowhere, so a wrong port choice loses the connection as it
// would with hardware. The device keeps its non-volatile state in the default state file.
// QX_SIM_FAULTS injects faults for trials by hand, e.g.
// "drop=3,damage=2,stuckwiper=1,failstore,novoltage"; for the program transfer also
// "refusecompare,faultycompare,shortflash=N,silentrestart,deadrestart,refuserestart".
// The device's frames, answers and faults go to the logging category qx.sim at debug level,
// so a program's --trace captures them beside its own.

#include "platform/RegularFile.h"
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
#include <cstring>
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

constexpr int kLargestCount = 100000;

// "name" alone gives fallback; "name=N" gives N; nothing for a value that is no count up to
// kLargestCount (a fault meant to last must not quietly last once).
std::optional<int> Argument(std::string_view item, std::string_view name, int fallback)
{
    if (item.size() == name.size())
        return fallback;
    const std::string_view digits = item.substr(name.size() + 1);
    if (digits.empty())
        return std::nullopt;
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > kLargestCount)
            return std::nullopt;
    }
    return value;
}

enum class FaultVerdict { Applied, Unknown, BadValue };

// Checks one item and, given a device, applies it.
FaultVerdict ApplyFault(sim::Quietrix* device, std::string_view item)
{
    const auto is = [&](std::string_view name) {
        return item.substr(0, name.size()) == name &&
               (item.size() == name.size() || item[name.size()] == '=');
    };
    const auto flag = [&](std::string_view name, auto apply) {
        if (item.size() != name.size())
            return FaultVerdict::BadValue; // "failstore=3" would be read as something it is not
        if (device)
            apply(*device);
        return FaultVerdict::Applied;
    };
    const auto counted = [&](std::string_view name, int fallback, auto apply) {
        const auto value = Argument(item, name, fallback);
        if (!value)
            return FaultVerdict::BadValue;
        if (device)
            apply(*device, *value);
        return FaultVerdict::Applied;
    };
    using Q = sim::Quietrix;
    if (is("novoltage"))
        return flag("novoltage", [](Q& d) { d.SetNoVoltage(true); });
    if (is("failstore"))
        return flag("failstore", [](Q& d) { d.SetFailingStore(true); });
    if (is("drop"))
        return counted("drop", 1, [](Q& d, int n) { d.DropNextFrames(n); });
    if (is("damage"))
        return counted("damage", 1, [](Q& d, int n) { d.DamageNextAnswers(n); });
    if (is("stuckwiper")) {
        if (item.size() == 10) {
            if (device)
                for (int p = 0; p < 4; ++p)
                    device->SetStuckWiper(p, true);
            return FaultVerdict::Applied;
        }
        const auto poti = Argument(item, "stuckwiper", -1);
        if (!poti || *poti > 3)
            return FaultVerdict::BadValue;
        if (device)
            for (int p = 0; p < 4; ++p)
                device->SetStuckWiper(p, p == *poti);
        return FaultVerdict::Applied;
    }
    if (is("refusecompare"))
        return flag("refusecompare", [](Q& d) { d.RefuseNextCompare(); });
    if (is("faultycompare"))
        return flag("faultycompare", [](Q& d) { d.FaultNextCompare(); });
    if (is("shortflash"))
        return counted("shortflash", 1, [](Q& d, int n) { d.ShortenNextFlashWrite(n); });
    if (is("silentrestart"))
        return flag("silentrestart", [](Q& d) { d.SetRestartFault(Q::RestartFault::Silent); });
    if (is("deadrestart"))
        return flag("deadrestart", [](Q& d) { d.SetRestartFault(Q::RestartFault::Dead); });
    if (is("refuserestart"))
        return flag("refuserestart", [](Q& d) { d.SetRestartFault(Q::RestartFault::Refused); });
    return FaultVerdict::Unknown;
}

constexpr const char* kKnownFaults = "drop, damage, stuckwiper, failstore, novoltage, refusecompare, "
                                     "faultycompare, shortflash, silentrestart, deadrestart, "
                                     "refuserestart";

// What a fault list holds that cannot be followed: names the device does not know, and values
// it cannot read. Either one refuses the whole list, since a misspelt fault would otherwise run
// a trial without the fault it was meant to show.
struct FaultProblems {
    std::string unknown;
    std::string bad;
};

// Checks the listed faults and, given a device, applies them and keeps them in applied.
FaultProblems ApplyFaults(sim::Quietrix* device, std::string_view list, std::vector<std::string>* applied)
{
    FaultProblems problems;
    while (!list.empty()) {
        const auto end = list.find_first_of(", ;");
        const std::string_view item = list.substr(0, end);
        if (!item.empty()) {
            const FaultVerdict verdict = ApplyFault(device, item);
            if (verdict == FaultVerdict::Applied) {
                if (applied)
                    applied->emplace_back(item);
            } else {
                std::string& into = verdict == FaultVerdict::Unknown ? problems.unknown : problems.bad;
                into += (into.empty() ? "" : ", ") + std::string(item);
            }
        }
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
    }
    return problems;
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
// guarded as well. A lock that cannot be taken at all (a read-only folder) guards nothing, so
// the device counts as held then too. Gives the open descriptor, or -1 with the error text and
// its fault line.
int LockStateFile(const std::string& stateFile, std::string& error, std::string& fault)
{
    if (const auto slash = stateFile.rfind('/'); slash != std::string::npos && slash > 0) {
        std::error_code ignored; // a folder that cannot be made fails the open below
        std::filesystem::create_directories(stateFile.substr(0, slash), ignored);
    }
    const std::string lockFile = stateFile + ".lock";
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        const std::string reason = std::strerror(errno);
        error = "Schnittstelle belegt: die Sperrdatei " + lockFile + " des simulierten Quietrix kann nicht " +
                "angelegt werden (" + reason + "), so könnte ein anderes Programm ihn zugleich benutzen.";
        fault = PortFindings::FaultLine("sim-lock-failed", {{"lock", lockFile}, {"error", reason}});
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        ::close(fd);
        if (reason == EWOULDBLOCK) {
            error = "Schnittstelle belegt: der simulierte Quietrix (" + stateFile +
                    ") wird von einem anderen Programm benutzt.";
            fault = PortFindings::FaultLine("sim-busy", {{"state", stateFile}});
        } else {
            error = "Schnittstelle belegt: die Sperrdatei " + lockFile +
                    " des simulierten Quietrix lässt sich nicht sperren (" + std::strerror(reason) + ").";
            fault = PortFindings::FaultLine("sim-lock-failed",
                                            {{"lock", lockFile}, {"error", std::strerror(reason)}});
        }
        return -1;
    }
    return fd; // stays open and keeps the lock until the program ends
}

// The device exists only while this program holds it: a port another program holds is an
// empty port, whose reads give what no device gives, until a later selection finds it free.
struct SimulatedPort {
    SimulatedPort()
    {
        // Read once: a wrong value is told at the start whether or not the port is free.
        if (const char* faults = secure_getenv("QX_SIM_FAULTS"))
            faultList = faults;
        if (const FaultProblems problems = ApplyFaults(nullptr, faultList, nullptr);
            !problems.unknown.empty() || !problems.bad.empty()) {
            if (!problems.unknown.empty())
                Fail("QX_SIM_FAULTS: unbekannter Fehler \"" + problems.unknown +
                         "\" (bekannt: " + kKnownFaults + ").",
                     PortFindings::FaultLine("sim-faults-unknown",
                                             {{"names", problems.unknown}, {"known", kKnownFaults}}));
            if (!problems.bad.empty())
                Fail("QX_SIM_FAULTS: unlesbarer Wert in \"" + problems.bad +
                         "\" (drop, damage und shortflash nehmen eine Anzahl bis 100000, stuckwiper ein "
                         "Potentiometer 0 bis 3, die anderen keinen Wert).",
                     PortFindings::FaultLine("sim-faults-bad", {{"names", problems.bad}}));
            faultList.clear(); // a trial that cannot have its faults does not run with some of them
        }
        ReadBase();
        Attach();
    }

    // Takes the device when the lock can be had; nothing when it is held already.
    void Attach()
    {
        if (device)
            return;
        stateFile = sim::DefaultStateFile();
        // A device with nowhere to keep its memory would take every store and lose it.
        homeless = stateFile.empty();
        if (homeless)
            return;
        if (LockStateFile(stateFile, busyError, busyFault) < 0)
            return;
        busyError.clear();
        busyFault.clear();
        // Holding the lock, this program alone writes the state: a temporary file beside it
        // is what a killed program left.
        qx::RemoveStaleTemporaries(stateFile);
        device.emplace(SteadyNowUs, stateFile);
        device->SetLogHook(
            [](const std::string& line) { qCDebug(lcSim).noquote() << QString::fromStdString(line); },
            [] { return lcSim().isDebugEnabled(); });
        device->SetWarningHook(
            [](const std::string& line) { qCWarning(lcSim).noquote() << QString::fromStdString(line); });
        applied.clear();
        ApplyFaults(&*device, faultList, &applied); // checked at the start
    }

    // A value that is no address is an error the user sees, not a silent default.
    void ReadBase()
    {
        const char* text = secure_getenv("QX_SIM_BASE");
        if (!text || !*text)
            return;
        if (const auto parsed = ParseBase(text)) {
            base = *parsed;
            return;
        }
        Fail("QX_SIM_BASE=\"" + std::string(text) +
                 "\" ist keine hexadezimale Adresse (z. B. 378 oder D010); der simulierte Quietrix "
                 "sitzt an 0378.",
             PortFindings::FaultLine("sim-base-invalid", {{"value", text}, {"base", Hex4(base)}}));
    }

    // The program words the reasons (the fault lines) and prints each once; the texts are for
    // a program that only knows QxPortLastError.
    void Fail(const std::string& problem, const std::string& fault)
    {
        settingError += (settingError.empty() ? "" : " ") + problem;
        settingFaults += fault + '\n';
    }

    // A port in use stays "in use" whatever else is wrong.
    int Code() const
    {
        if (!busyError.empty())
            return -EBUSY;
        if (homeless)
            return -ENOENT;
        return settingError.empty() ? 0 : -EINVAL;
    }

    std::string Error() const
    {
        std::string text = busyError;
        if (homeless)
            text = "Der simulierte Quietrix hat keinen Ort für seinen Zustand: weder QX_SIM_STATE noch "
                   "XDG_STATE_HOME noch ein HOME (nicht /) ist gesetzt. Er bleibt aus, denn jede Speicherung "
                   "ginge verloren.";
        if (!settingError.empty())
            text += (text.empty() ? "" : " ") + settingError;
        return text;
    }

    std::string Faults() const
    {
        std::string lines;
        if (!busyFault.empty())
            lines += busyFault + '\n';
        if (homeless)
            lines += PortFindings::FaultLine("sim-homeless", {}) + '\n';
        return lines + settingFaults;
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
        if (device)
            findings.push_back({"sim-claim", State::Ok, {{"state", stateFile}}});
        for (const std::string& fault : applied) {
            const auto equals = fault.find('=');
            PortFindings::Facts facts{{"name", fault.substr(0, equals)}};
            if (equals != std::string::npos)
                facts.emplace_back("count", fault.substr(equals + 1));
            findings.push_back({"sim-fault", State::Problem, std::move(facts)});
        }
        std::string text = PortFindings::FindingLines(findings);
        // Why the device is not there (held, nowhere to keep it) and the settings a start
        // refused (an unknown fault, a bad base) are findings too.
        const std::string all = Faults();
        std::string_view rest = all;
        while (!rest.empty()) {
            const auto end = rest.find('\n');
            const std::string_view line = rest.substr(0, end);
            if (!line.empty()) {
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
    std::string faultList;
    std::vector<std::string> applied; // the faults the device runs with
    std::string settingError;         // a setting of the environment that cannot be followed
    std::string settingFaults;        // the same as fault lines (protocol/PortFindings.h)
    std::string busyError;            // another program holds the device
    std::string busyFault;
    bool homeless = false; // no place for the state file
    std::string error;     // what QxPortLastError gave last
    std::string list;
    std::string faultText;
    std::string diagnosis;
    std::uint8_t lastControl = 0; // an empty port's control register keeps what was written
    std::optional<sim::Quietrix> device;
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
    if (reg < 0)
        return 0xFF;
    if (!port.device)
        return reg == 2 ? port.lastControl : 0xFF;
    return port.device->ReadRegister(reg);
}

QX_EXPORT void Out32(unsigned short address, unsigned char value)
{
    SimulatedPort& port = Port();
    std::lock_guard guard(port.lock);
    const int reg = port.Register(address);
    if (reg < 0)
        return;
    if (reg == 2)
        port.lastControl = value;
    if (port.device)
        port.device->WriteRegister(reg, value);
}

// Any address can be chosen; only the device's own one answers. Each selection tries again
// to take a device that another program held.
QX_EXPORT int QxPortSelect(unsigned short)
{
    SimulatedPort& port = Port();
    std::lock_guard guard(port.lock);
    port.Attach();
    return port.Code();
}

QX_EXPORT const char* QxPortLastError(void)
{
    SimulatedPort& port = Port();
    std::lock_guard guard(port.lock);
    port.error = port.Error();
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
    port.faultText = port.Faults();
    return port.faultText.c_str();
}

QX_EXPORT const char* QxPortDiagnose(unsigned short base)
{
    SimulatedPort& port = Port();
    std::lock_guard guard(port.lock);
    port.diagnosis = port.Diagnose(base);
    return port.diagnosis.c_str();
}
