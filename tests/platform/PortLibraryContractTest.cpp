// What the program relies on from every port library, checked on each through the program's
// own loader: the parallel-port library on a fake kernel, the simulated device, and the
// minimal and broken libraries. Each load works on a fresh copy of the library file, so one
// case's state (a held lock, a claimed port) never leaks into the next.

#include "platform/PortIO.h"
#include "platform/PortWords.h"

#include "FakeSystem.h"
#include "ProcTree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <linux/ppdev.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

struct Library {
    const char* name;
    const char* file;
    const char* loadError;            // null: the library loads
    std::optional<std::string> ports; // what QxPortList gives; nullopt without it
    int selectAway;                   // QxPortSelect at a base without a port
    // Makes the port busy before the first call into the library; null: no busy state.
    std::function<void(void* handle, const std::string& state)> makeBusy;
    // The other program lets the port go.
    std::function<void(void* handle)> makeFree;
    // The kernel's record since the last clear; null: the library holds no port of its own.
    std::function<std::vector<std::string>*(void* handle)> kernel;
    // A finding its diagnosis of the device's base must hold; null: it gives none.
    const char* diagnosis = nullptr;
    // The program's words for its reason at a base without a port; null: it gives no code.
    const char* faultAway = nullptr;
};

void PrintTo(const Library& library, std::ostream* os)
{
    *os << library.name;
}

constexpr std::uint16_t kBase = 0x378;

qxparporttest::FakeSystem* FakeKernel(void* handle)
{
    using Fn = qxparporttest::FakeSystem* (*)();
    return reinterpret_cast<Fn>(::dlsym(handle, "QxFakeKernel"))();
}

// Another program holds the simulated device: it has the lock beside the state file.
int g_heldLock = -1;

const Library kLibraries[] = {
    {"parport", QX_PARPORT_FAKE_LIBRARY, nullptr, std::string("0378 (/dev/parport0)"), -ENOENT,
     [](void* handle, const std::string&) { FakeKernel(handle)->ioctlErrors[PPCLAIM] = EBUSY; },
     [](void* handle) { FakeKernel(handle)->ioctlErrors.erase(PPCLAIM); },
     [](void* handle) { return &FakeKernel(handle)->calls; },
     "base\tok\tbase=0x0378\tnumber=0\tnode=/dev/parport0",
     "Keine Parallelschnittstelle mit der Basisadresse 0x0278; vorhanden: parport0 (0x0378). Die "
     "Basisadresse in "
     "den Einstellungen auf eine der vorhandenen setzen."},
    {"sim", QX_SIM_PORTIO_LIBRARY, nullptr, std::string("0378 (simulierter Quietrix)"), 0,
     [](void*, const std::string& state) {
         g_heldLock = ::open((state + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
         ASSERT_EQ(::flock(g_heldLock, LOCK_EX | LOCK_NB), 0);
     },
     [](void*) {
         ::close(g_heldLock);
         g_heldLock = -1;
     },
     nullptr, "sim-base\tok\tbase=0x0378"},
    {"minimal", QX_MINIMAL_PORTIO_LIBRARY, nullptr, std::nullopt, 0, nullptr, nullptr, nullptr},
    {"broken", QX_BROKEN_PORTIO_LIBRARY, "ist unbrauchbar: ihr fehlt die Funktion Out32.", std::nullopt, 0,
     nullptr, nullptr, nullptr},
};

class PortLibraryContract : public testing::TestWithParam<Library> {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("qx-contract-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        proc_.AddPort(0, "888\n");
        ::setenv("QX_PARPORT_PROC_ROOT", proc_.Root().c_str(), 1);
        ::unsetenv("QX_PARPORT_DEV_ROOT");
        ::unsetenv("QX_PORTIO_DIRECT");
        ::unsetenv("QX_SIM_BASE");
        ::unsetenv("QX_SIM_FAULTS");
    }
    void TearDown() override
    {
        if (g_heldLock >= 0)
            ::close(g_heldLock);
        g_heldLock = -1;
        ::unsetenv("QX_SIM_STATE");
        ::unsetenv("QX_PARPORT_PROC_ROOT");
        fs::remove_all(dir_);
    }

    // A fresh copy of the library, loaded as the program loads it, with its own state file.
    std::unique_ptr<qx::PortIOLibrary> Load(const std::string& copy, std::string& error)
    {
        // Named after the library and the case: a library the loader could not unload (a
        // sanitizer may keep it) must not stand in for another under the same path.
        const fs::path path = dir_ / (std::string(GetParam().name) + "-" + copy + ".so");
        fs::copy_file(GetParam().file, path, fs::copy_options::overwrite_existing);
        state_ = (dir_ / (std::string(GetParam().name) + "-" + copy + ".state")).string();
        ::setenv("QX_SIM_STATE", state_.c_str(), 1);
        return qx::PortIOLibrary::Load(path.string(), error);
    }

    // The library's own handle, for the fake kernel behind it.
    void* Handle(const qx::PortIOLibrary& library) const
    {
        void* handle = ::dlopen(library.Path().c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (handle)
            ::dlclose(handle); // the loader keeps its own reference
        return handle;
    }

    fs::path dir_;
    std::string state_;
    qxparporttest::ProcTree proc_;
};

TEST_P(PortLibraryContract, KeepsTheProgramsConventions)
{
    const Library& lib = GetParam();
    std::string error;
    const auto port = Load("first", error);
    if (lib.loadError) {
        EXPECT_EQ(port, nullptr);
        EXPECT_THAT(error, HasSubstr(lib.loadError));
        return;
    }
    ASSERT_NE(port, nullptr) << error;
    EXPECT_EQ(port->PresentPorts(), lib.ports) << "the list is optional";

    // At the device's base the port is usable.
    EXPECT_EQ(port->SelectBase(kBase), 0);
    EXPECT_EQ(port->SelectResult(), 0);
    EXPECT_EQ(port->LastError(), "");

    // Away from it nothing answers, and a write there reaches nothing.
    port->Out32(0x27A, 0x04);
    EXPECT_EQ(port->Inp32(0x279), 0xFF);
    EXPECT_EQ(port->Inp32(0x27A), 0xFF);

    // A base without a port: a negative errno or, for a library that takes any base, 0.
    auto* kernel = lib.kernel ? lib.kernel(Handle(*port)) : nullptr;
    if (kernel)
        kernel->clear();
    EXPECT_EQ(port->SelectBase(0x278), lib.selectAway);
    EXPECT_EQ(port->SelectResult(), lib.selectAway);
    if (kernel) {
        // The port it gave up is left neutral before it is released.
        ASSERT_GE(kernel->size(), 4u);
        const std::vector<std::string> release(kernel->begin(), kernel->begin() + 4);
        EXPECT_THAT(release,
                    testing::ElementsAre("PPWCONTROL 0x02", "PPWDATA 0xFF", "PPWCONTROL 0x08", "PPRELEASE"));
    }
}

// Whether anything on the port answers the strobe line with the acknowledge line, as a device
// clocking a frame does.
bool AcknowledgeFollowsStrobe(qx::IPortIO& port)
{
    const int first = port.Inp32(kBase + 1) & 0x40;
    for (int i = 0; i < 100; ++i) {
        port.Out32(kBase + 2, 9);
        port.Out32(kBase + 2, 8);
        if ((port.Inp32(kBase + 1) & 0x40) != first)
            return true;
    }
    return false;
}

TEST_P(PortLibraryContract, ABusyPortIsNoDeviceUntilItIsFree)
{
    const Library& lib = GetParam();
    if (!lib.makeBusy)
        GTEST_SKIP() << lib.name << " has no port another program could hold";
    std::string error;
    const auto port = Load("busy", error);
    ASSERT_NE(port, nullptr) << error;
    lib.makeBusy(Handle(*port), state_);

    EXPECT_EQ(port->SelectBase(kBase), -EBUSY);
    EXPECT_EQ(port->SelectResult(), -EBUSY);
    EXPECT_THAT(port->LastError(), HasSubstr("anderen Programm"));

    // Reads give what an empty port gives, and nothing answers a frame's clock.
    EXPECT_EQ(port->Inp32(kBase), 0xFF);
    EXPECT_EQ(port->Inp32(kBase + 1), 0xFF);
    EXPECT_FALSE(AcknowledgeFollowsStrobe(*port));
    EXPECT_EQ(port->SelectBase(kBase), -EBUSY) << "still held";

    // Once the other program lets go, the next selection takes the port.
    lib.makeFree(Handle(*port));
    EXPECT_EQ(port->SelectBase(kBase), 0);
    EXPECT_EQ(port->LastError(), "");
}

// The simulated device that was held answers once it is taken, from its own state file.
TEST(SimPortLibrary, ADeviceTakenAfterItWasHeldWorksOnItsStateFile)
{
    const fs::path dir = fs::temp_directory_path() / ("qx-contract-held-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path copy = dir / "sim.so";
    fs::copy_file(QX_SIM_PORTIO_LIBRARY, copy, fs::copy_options::overwrite_existing);
    const std::string state = (dir / "sim.state").string();
    ::setenv("QX_SIM_STATE", state.c_str(), 1);
    const int held = ::open((state + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    // What a program killed while saving left, and a file that only looks alike.
    const fs::path stale = dir / ".sim.state.tmp4242.0";
    const fs::path alike = dir / ".sim.state.tmp-notes";
    std::ofstream(stale) << "half";
    std::ofstream(alike) << "mine";
    std::string error;
    const auto port = qx::PortIOLibrary::Load(copy.string(), error);
    ASSERT_NE(port, nullptr) << error;
    ASSERT_EQ(port->SelectBase(kBase), -EBUSY);
    EXPECT_FALSE(AcknowledgeFollowsStrobe(*port));
    EXPECT_TRUE(fs::exists(stale)) << "the holder may be writing it";
    ::close(held);

    EXPECT_EQ(port->SelectBase(kBase), 0);
    EXPECT_TRUE(AcknowledgeFollowsStrobe(*port));
    EXPECT_FALSE(fs::exists(stale)) << "the device's new holder cleans up what a kill left";
    EXPECT_TRUE(fs::exists(alike));
    // Its lock is taken now: another program is kept off.
    const int other = ::open((state + ".lock").c_str(), O_RDWR | O_CLOEXEC);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    ::close(other);
    ::unsetenv("QX_SIM_STATE");
    fs::remove_all(dir);
}

// A folder where no lock can be made guards nothing: the device counts as held. (A file where
// the folder should be stops root as well as anyone.)
TEST(SimPortLibrary, ADeviceWhoseLockCannotBeMadeIsBusy)
{
    const fs::path dir = fs::temp_directory_path() / ("qx-contract-nolock-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path copy = dir / "sim.so";
    fs::copy_file(QX_SIM_PORTIO_LIBRARY, copy, fs::copy_options::overwrite_existing);
    {
        std::ofstream(dir / "notafolder") << "x";
    }
    ::setenv("QX_SIM_STATE", (dir / "notafolder" / "sim.state").c_str(), 1);
    std::string error;
    const auto port = qx::PortIOLibrary::Load(copy.string(), error);
    ASSERT_NE(port, nullptr) << error;
    EXPECT_EQ(port->SelectBase(kBase), -EBUSY);
    EXPECT_THAT(port->LastError(), HasSubstr("Sperrdatei"));
    EXPECT_FALSE(AcknowledgeFollowsStrobe(*port));
    ::unsetenv("QX_SIM_STATE");
    fs::remove_all(dir);
}

// The diagnosis is optional; a library that gives one gives lines the program can read, with
// a state each, and selecting the base for it leaves the port as usable as before. A reason
// given as a code reaches the user in the program's words, once.
TEST_P(PortLibraryContract, DiagnosesInLinesTheProgramReads)
{
    const Library& lib = GetParam();
    std::string error;
    const auto port = Load("diagnose", error);
    if (lib.loadError)
        GTEST_SKIP() << lib.name << " does not load";
    ASSERT_NE(port, nullptr) << error;
    ASSERT_EQ(port->SelectBase(kBase), 0);
    const auto diagnosis = port->Diagnose(kBase);
    if (!lib.diagnosis) {
        EXPECT_EQ(diagnosis, std::nullopt);
        return;
    }
    ASSERT_TRUE(diagnosis.has_value());
    const auto findings = qx::ParseFindings(*diagnosis);
    EXPECT_EQ(static_cast<std::ptrdiff_t>(findings.size()),
              std::count(diagnosis->begin(), diagnosis->end(), '\n'))
        << "every line has a code and a known state:\n"
        << *diagnosis;
    EXPECT_THAT(*diagnosis, HasSubstr(std::string(lib.diagnosis) + "\n"));
    EXPECT_EQ(port->SelectResult(), 0);
    EXPECT_EQ(port->LastError(), "");

    if (lib.faultAway) {
        port->SelectBase(0x278);
        EXPECT_EQ(port->LastError(), lib.faultAway);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLibrary, PortLibraryContract, testing::ValuesIn(kLibraries),
                         [](const testing::TestParamInfo<Library>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
