// The port-I/O library of the simulated Quietrix: the device sits at the base address the
// program selects (0x378 until it says otherwise) and keeps its non-volatile state in the
// default state file. QX_SIM_FAULTS injects faults for trials by hand, e.g.
// "drop=3,damage=2,stuckwiper=1,failstore,novoltage"; for the program transfer also
// "refusecompare,shortflash=N,silentrestart,deadrestart".

#include "sim/Quietrix.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string_view>

#define QX_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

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

void ApplyFault(sim::Quietrix& device, std::string_view item)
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
    }
}

void ApplyFaults(sim::Quietrix& device, std::string_view list)
{
    while (!list.empty()) {
        const auto end = list.find_first_of(", ;");
        ApplyFault(device, list.substr(0, end));
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
    }
}

struct SimulatedPort {
    SimulatedPort()
        : device(SteadyNowUs, sim::DefaultStateFile())
    {
        if (const char* faults = std::getenv("QX_SIM_FAULTS"))
            ApplyFaults(device, faults);
    }

    // The register of the device an address reaches, -1 outside it.
    int Register(unsigned short address) const
    {
        const int reg = static_cast<int>(address) - static_cast<int>(base);
        return reg >= 0 && reg <= 2 ? reg : -1;
    }

    std::mutex lock;
    std::uint16_t base = 0x378;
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

QX_EXPORT int QxPortSelect(unsigned short base)
{
    SimulatedPort& port = Port();
    std::lock_guard guard(port.lock);
    port.base = base;
    return 0;
}

QX_EXPORT const char* QxPortLastError(void)
{
    return "";
}
