// The optional functions of a port library are bound when present and missed gracefully; a
// privileged process loads only the installed libraries by name.

#include "platform/PortIO.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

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

// A library the caller owns, under a name no other case uses, so "was it loaded" can be asked.
class PrivilegedProcess : public testing::Test {
protected:
    PrivilegedProcess()
    {
        fs::create_directories(dir_);
        fs::copy_file(QX_MINIMAL_PORTIO_LIBRARY, foreign_, fs::copy_options::overwrite_existing);
    }
    ~PrivilegedProcess() override
    {
        qx::SetRaisedPrivilegesForTesting(std::nullopt);
        ::unsetenv("QX_PORTIO");
        fs::remove_all(dir_);
    }

    bool ForeignLoaded() const
    {
        void* handle = ::dlopen(foreign_.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (handle)
            ::dlclose(handle);
        return handle != nullptr;
    }

    const fs::path dir_ = fs::temp_directory_path() / ("qx-privileged-" + std::to_string(::getpid()));
    const fs::path foreign_ = dir_ / "foreign.so";
};

TEST_F(PrivilegedProcess, TakesNoPathAndNoQxPortio)
{
    qx::SetRaisedPrivilegesForTesting(true);
    ::setenv("QX_PORTIO", foreign_.c_str(), 1);

    // The environment is not followed, and the user is told.
    const qx::PortIOResolution fromEnvironment = qx::ResolvePortIOLibrary("");
    EXPECT_EQ(fromEnvironment.request, "parport");
    EXPECT_EQ(fromEnvironment.source, qx::PortIOSource::Default);
    EXPECT_TRUE(fromEnvironment.raisedPrivileges);
    EXPECT_THAT(fromEnvironment.notice, HasSubstr("QX_PORTIO wird nicht beachtet"));
    // Only the installed folder, never the folder of a program that may be a link in
    // someone's home.
    ASSERT_EQ(fromEnvironment.candidates.size(), 1u);
    EXPECT_THAT(fromEnvironment.candidates[0], testing::EndsWith("/lib/qxtool/libqxportio_parport.so"));
    EXPECT_THAT(fromEnvironment.candidates[0], testing::Not(HasSubstr(dir_.string())));

    // A path or anything but a plain name from the command line is refused, not loaded.
    for (const std::string& request :
         {foreign_.string(), std::string("../foreign"), std::string("./x"), std::string("..")}) {
        SCOPED_TRACE(request);
        std::string error;
        EXPECT_EQ(qx::PortIOLibrary::Load(request, error), nullptr);
        EXPECT_THAT(error, HasSubstr("lädt nur eine installierte Port-Bibliothek über ihren Namen"));
    }
    EXPECT_FALSE(ForeignLoaded());

    // A name is looked up in the installed folder only.
    const qx::PortIOResolution byName = qx::ResolvePortIOLibrary("sim");
    EXPECT_EQ(byName.refusal, "");
    ASSERT_EQ(byName.candidates.size(), 1u);
    EXPECT_THAT(byName.candidates[0], testing::EndsWith("/lib/qxtool/libqxportio_sim.so"));
}

TEST_F(PrivilegedProcess, AnOrdinaryProcessFollowsTheEnvironmentAndPaths)
{
    qx::SetRaisedPrivilegesForTesting(false);
    ::setenv("QX_PORTIO", foreign_.c_str(), 1);
    const qx::PortIOResolution choice = qx::ResolvePortIOLibrary("");
    EXPECT_EQ(choice.source, qx::PortIOSource::Environment);
    EXPECT_EQ(choice.notice, "");
    EXPECT_EQ(choice.WouldLoad(), foreign_.string());
    std::string error;
    const auto library = qx::PortIOLibrary::Load(choice, error);
    ASSERT_NE(library, nullptr) << error;
    EXPECT_TRUE(ForeignLoaded());
    EXPECT_EQ(qx::ResolvePortIOLibrary("sim").source, qx::PortIOSource::CommandLine)
        << "the command line wins";
}

} // namespace
