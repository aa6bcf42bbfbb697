/*
 * Loads the built library with dlopen, looks up its exported C functions by name and calls them as
 * a program would. A temporary folder, named in an environment variable, takes the place of the
 * kernel's port list, so the results don't depend on the machine's own ports. The environment
 * belongs to the whole process, so each test sets or clears the variables it relies on before it
 * loads the library.
 */
#include "ProcTree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

// The built library as the program loads it, on a machine without any parallel port.
TEST(ParportModule, WithoutPortsItReportsInGermanAndReadsIdle)
{
    qxparporttest::ProcTree empty;
    ASSERT_EQ(setenv("QX_PARPORT_PROC_ROOT", empty.Root().c_str(), 1), 0);
    ASSERT_EQ(unsetenv("QX_PORTIO_DIRECT"), 0);

    void* handle = dlopen(QX_PARPORT_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    auto inp = reinterpret_cast<unsigned char (*)(unsigned short)>(dlsym(handle, "Inp32"));
    auto out = reinterpret_cast<void (*)(unsigned short, unsigned char)>(dlsym(handle, "Out32"));
    auto select = reinterpret_cast<int (*)(unsigned short)>(dlsym(handle, "QxPortSelect"));
    auto lastError = reinterpret_cast<const char* (*)()>(dlsym(handle, "QxPortLastError"));
    ASSERT_TRUE(inp && out && select && lastError);

    // With an empty port tree the selection fails, yet the calls below still work: status reads as
    // 0xFF and control gives back the 0x04 last written.
    EXPECT_NE(select(0x378), 0);
    EXPECT_THAT(lastError(), testing::StartsWith("Keine Parallelschnittstelle mit der Basisadresse 0x0378"));
    EXPECT_EQ(inp(0x379), 0xFF);
    out(0x37A, 0x04);
    EXPECT_EQ(inp(0x37A), 0x04);

    EXPECT_EQ(dlclose(handle), 0);
}

// A user with a PCIe card learns the address to type from this list.
TEST(ParportModule, NamesThePresentPortsWithTheirDeviceFiles)
{
    qxparporttest::ProcTree tree;
    // 53264 is 0xD010 and 888 is 0x0378. Port 1 is added first, while the list must come out by
    // port number.
    tree.AddPort(1, "53264\t53256\n");
    tree.AddPort(0, "888\n");
    ASSERT_EQ(setenv("QX_PARPORT_PROC_ROOT", tree.Root().c_str(), 1), 0);
    ASSERT_EQ(unsetenv("QX_PARPORT_DEV_ROOT"), 0);

    void* handle = dlopen(QX_PARPORT_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    auto list = reinterpret_cast<const char* (*)()>(dlsym(handle, "QxPortList"));
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(list(), "0378 (/dev/parport0), D010 (/dev/parport1)");

    qxparporttest::ProcTree empty;
    ASSERT_EQ(setenv("QX_PARPORT_PROC_ROOT", empty.Root().c_str(), 1), 0);
    EXPECT_STREQ(list(), "") << "read afresh on each call";
    EXPECT_EQ(dlclose(handle), 0);
}

// The library gives its reason as a code with facts and writes nothing itself: the program
// words it, once, in the user's language.
TEST(ParportModule, GivesItsReasonAsACodeAndPrintsNothing)
{
    qxparporttest::ProcTree tree;
    tree.AddPort(0, "632\n");
    ASSERT_EQ(setenv("QX_PARPORT_PROC_ROOT", tree.Root().c_str(), 1), 0);
    ASSERT_EQ(unsetenv("QX_PORTIO_DIRECT"), 0);

    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    FILE* captured = std::tmpfile();
    // Checked before stderr is redirected, because a failing ASSERT returns at once and would
    // leave the redirection in place.
    ASSERT_NE(captured, nullptr);
    dup2(fileno(captured), STDERR_FILENO);
    void* handle = dlopen(QX_PARPORT_MODULE, RTLD_NOW | RTLD_LOCAL);
    auto select = handle ? reinterpret_cast<int (*)(unsigned short)>(dlsym(handle, "QxPortSelect")) : nullptr;
    auto fault = handle ? reinterpret_cast<const char* (*)()>(dlsym(handle, "QxPortLastFault")) : nullptr;
    // No assertion stands between the two dup2 calls for the same reason; a failed load leaves
    // null pointers here and is told only after stderr is back.
    const int selected = select ? select(0x378) : 0;
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    ASSERT_NE(handle, nullptr) << dlerror();
    ASSERT_TRUE(select && fault);

    EXPECT_EQ(selected, -ENOENT);
    // The code comes first, then key=value facts separated by tabs; 632 is 0x0278, listed under
    // port number 0.
    EXPECT_EQ(std::string(fault()), "base-missing\tbase=0x0378\tproc=" + tree.Root() + "\tports=0:0x0278");
    // The duplicated descriptor shares its file position with the temporary file, so anything
    // written to stderr would have moved it from 0.
    EXPECT_EQ(std::ftell(captured), 0L) << "nothing on stderr";
    std::fclose(captured);
    EXPECT_EQ(dlclose(handle), 0);
}
