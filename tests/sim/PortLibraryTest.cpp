// The port-I/O library as the program loads it.

#include "TempFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>

namespace qxtest {
namespace {

// Like a card, the device stays at its one base whatever address the program selects.
TEST(SimPortLibrary, DeviceAnswersAtItsOwnBaseOnly)
{
    TempFile state;
    ::setenv("QX_SIM_STATE", state.Path().c_str(), 1);
    ::unsetenv("QX_SIM_BASE");
    // The environment is set before the load, so the library finds it whether it reads it while
    // loading or later. With RTLD_NOW an unresolved symbol gives a null handle here, not a failure
    // at the first call.
    void* lib = ::dlopen(QX_SIM_PORTIO_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << ::dlerror();
    const auto inp = reinterpret_cast<unsigned char (*)(unsigned short)>(::dlsym(lib, "Inp32"));
    const auto out = reinterpret_cast<void (*)(unsigned short, unsigned char)>(::dlsym(lib, "Out32"));
    const auto select = reinterpret_cast<int (*)(unsigned short)>(::dlsym(lib, "QxPortSelect"));
    const auto list = reinterpret_cast<const char* (*)()>(::dlsym(lib, "QxPortList"));
    ASSERT_TRUE(inp && out && select && list);
    EXPECT_STREQ(list(), "0378 (simulierter Quietrix)");

    // Selecting 0x278 succeeds although the device sits at 0x378.
    ASSERT_EQ(select(0x278), 0);
    out(0x27A, 8);
    EXPECT_EQ(inp(0x27A), 0xFF) << "nothing at 0x278: the write went nowhere";
    EXPECT_EQ(inp(0x279), 0xFF);

    out(0x37A, 8);
    EXPECT_EQ(inp(0x37A), 8) << "control reads back at the device's base";
    out(0x378, 0xFF);
    const int first = inp(0x379) & 0x40;
    bool toggled = false;
    // Each turn raises and drops control bit 0. How many pulses bit 0x40 needs to flip is left
    // open: the loop ends at the first change, and 100 pulses without one fail the test.
    for (int i = 0; i < 100 && !toggled; ++i) {
        out(0x37A, 9);
        out(0x37A, 8);
        toggled = (inp(0x379) & 0x40) != first;
    }
    EXPECT_TRUE(toggled);
    ::dlclose(lib);
    ::unsetenv("QX_SIM_STATE");
}

} // namespace
} // namespace qxtest
