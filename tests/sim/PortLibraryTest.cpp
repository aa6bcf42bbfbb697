// The port-I/O library as the program loads it.

#include "TempFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>

namespace qxtest {
namespace {

TEST(SimPortLibrary, DeviceAnswersAtTheSelectedBase)
{
    TempFile state;
    ::setenv("QX_SIM_STATE", state.Path().c_str(), 1);
    void* lib = ::dlopen(QX_SIM_PORTIO_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << ::dlerror();
    const auto inp = reinterpret_cast<unsigned char (*)(unsigned short)>(::dlsym(lib, "Inp32"));
    const auto out = reinterpret_cast<void (*)(unsigned short, unsigned char)>(::dlsym(lib, "Out32"));
    const auto select = reinterpret_cast<int (*)(unsigned short)>(::dlsym(lib, "QxPortSelect"));
    ASSERT_TRUE(inp && out && select);

    ASSERT_EQ(select(0x278), 0);
    out(0x27A, 8);
    EXPECT_EQ(inp(0x27A), 8) << "control reads back";
    EXPECT_EQ(inp(0x379), 0xFF) << "nothing at the old base";

    out(0x278, 0xFF);
    const int first = inp(0x279) & 0x40;
    bool toggled = false;
    for (int i = 0; i < 100 && !toggled; ++i) {
        out(0x27A, 9);
        out(0x27A, 8);
        toggled = (inp(0x279) & 0x40) != first;
    }
    EXPECT_TRUE(toggled);
    ::dlclose(lib);
    ::unsetenv("QX_SIM_STATE");
}

} // namespace
} // namespace qxtest
