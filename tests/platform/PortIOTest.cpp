// The optional functions of a port library are bound when present and missed gracefully.

#include "platform/PortIO.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(PortIOLibrary, TheListOfPresentPortsIsOptional)
{
    std::string error;
    const auto minimal = qx::PortIOLibrary::Load(QX_MINIMAL_PORTIO_LIBRARY, error);
    ASSERT_NE(minimal, nullptr) << error;
    EXPECT_EQ(minimal->PresentPorts(), std::nullopt) << "a library with Inp32 and Out32 only";
    EXPECT_EQ(minimal->LastError(), "");
    minimal->SelectBase(0x278); // nothing to call, nothing to fail
    EXPECT_EQ(minimal->Inp32(0x379), 0x7F);

    ::setenv("QX_SIM_STATE", "/dev/null", 1);
    const auto sim = qx::PortIOLibrary::Load(QX_SIM_PORTIO_LIBRARY, error);
    ASSERT_NE(sim, nullptr) << error;
    EXPECT_EQ(sim->PresentPorts(), std::optional<std::string>("0378 (simulierter Quietrix)"));
    ::unsetenv("QX_SIM_STATE");
}

} // namespace
