// The C interface the program loads with dlopen.

#include "Config.h"
#include "Diagnosis.h"
#include "ModuleSystem.h"
#include "PortManager.h"
#include "ProcParports.h"

#include <cerrno>
#include <mutex>
#include <string>

#define QX_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using qxparport::PortManager;

std::mutex g_mutex;
// A plain pointer outlives static destruction, so a call arriving after the port was given
// back finds null instead of a destroyed object.
PortManager* g_manager = nullptr;

// Created when the library is loaded; at process exit or unload it leaves the port neutral.
// It prints nothing itself: the program words its reasons (QxPortLastFault) and tells them once.
struct Lifetime {
    Lifetime()
    {
        g_manager = new PortManager(qxparport::ModuleSystem(), qxparport::Config::FromEnvironment(), nullptr);
    }
    ~Lifetime()
    {
        const std::lock_guard lock(g_mutex);
        delete g_manager;
        g_manager = nullptr;
    }
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
} g_lifetime;

} // namespace

QX_EXPORT unsigned char Inp32(unsigned short address)
{
    const std::lock_guard lock(g_mutex);
    return g_manager ? g_manager->Inp(address) : 0xFF;
}

QX_EXPORT void Out32(unsigned short address, unsigned char value)
{
    const std::lock_guard lock(g_mutex);
    if (g_manager)
        g_manager->Out(address, value);
}

QX_EXPORT int QxPortSelect(unsigned short base)
{
    const std::lock_guard lock(g_mutex);
    return g_manager ? g_manager->Select(base) : -ENODEV;
}

QX_EXPORT const char* QxPortLastError(void)
{
    const std::lock_guard lock(g_mutex);
    return g_manager ? g_manager->LastError().c_str() : "";
}

QX_EXPORT const char* QxPortLastFault(void)
{
    const std::lock_guard lock(g_mutex);
    return g_manager ? g_manager->LastFault().c_str() : "";
}

QX_EXPORT const char* QxPortDiagnose(unsigned short base)
{
    const std::lock_guard lock(g_mutex);
    static std::string text;
    text = g_manager ? PortFindings::FindingLines(qxparport::Diagnose(*g_manager, base)) : std::string();
    return text.c_str();
}

// Read afresh on each call: a card may have been plugged in since the start.
QX_EXPORT const char* QxPortList(void)
{
    const std::lock_guard lock(g_mutex);
    static std::string text;
    const auto config = qxparport::Config::FromEnvironment();
    text = qxparport::PortListText(qxparport::ListParports(config.procRoot), config.devRoot);
    return text.c_str();
}
