// The simulated device's registers: faults of the potentiometers, what survives power-off,
// and the live values.

#include "TempFile.h"
#include "TestHost.h"

#include "protocol/QXProtocol.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace qxtest {
namespace {

using namespace QXProtocol;

TEST(QuietrixDevice, StuckWiperKeepsItsPosition)
{
    SimPort port;
    TestHost host(port);
    port.Device().SetStuckWiper(1, true);
    EXPECT_EQ(host.Command(RegCommand(kWriteWCR, 1), 33), 10);
    EXPECT_EQ(port.Device().Wiper(1), 10);
    EXPECT_EQ(host.Command(RegCommand(kWriteWCR, 2), 33), 33);
}

TEST(QuietrixDevice, FailingStoreAnswersAnotherValueAndKeepsTheOldOne)
{
    SimPort port;
    TestHost host(port);
    ASSERT_EQ(host.Command(RegCommand(kWriteWCR, 0), 20), 20);
    port.Device().SetFailingStore(true);
    const auto reply = host.Command(RegCommand(kWriteXFR, 0, 0), 0);
    ASSERT_TRUE(reply);
    EXPECT_NE(*reply & 0x7FFF, 20);
    EXPECT_EQ(port.Device().DataRegister(0, 0), 50);
}

TEST(QuietrixDevice, NonVolatileStateSurvivesPowerOff)
{
    TempFile name;
    const std::filesystem::path folder = name.Path() + ".d";
    const std::string file = (folder / "qxtool" / "quietrix-sim.state").string(); // folders made on saving
    {
        SimPort port(0x378, file);
        TestHost host(port);
        ASSERT_EQ(host.Command(RegCommand(kWriteWCR, 2), 33), 33);
        ASSERT_EQ(host.Command(RegCommand(kWriteXFR, 2, 0), 0), 33);
        ASSERT_EQ(host.Command(RegCommand(kWriteReg, 1, 1), 0x4C), 0x4C);
        ASSERT_EQ(host.Command(RegCommand(kWriteWCR, 1), 40), 40); // volatile only
        port.Device().SetSerialNumber(4242);
    }
    {
        SimPort port(0x378, file);
        TestHost host(port);
        EXPECT_EQ(host.Command(RegCommand(kReadWCR, 2), kReadWCRValue), 33) << "wiper loaded from register 0";
        EXPECT_EQ(port.Device().Wiper(1), 10);
        EXPECT_EQ(port.Device().DataRegister(1, 1), 0x4C);
        EXPECT_EQ(port.Device().SerialNumber(), 4242);
    }
    std::filesystem::remove_all(folder);
}

// Only a missing state file is a new device. A file that cannot be read back is memory the
// device lost: every data register reads erased, no program runs, and the device says so
// instead of passing for a new one. The damaged file is kept beside the next state written.
TEST(QuietrixDevice, DamagedStateFileIsLostMemoryAndKeptAside)
{
    TempFile valid;
    {
        sim::Quietrix device([] { return std::int64_t{0}; }, valid.Path());
        device.SetDataRegister(0, 1, 77);
    }
    const std::string text = valid.Read();
    ASSERT_NE(text.find(" 77 "), std::string::npos);
    std::string outOfRange = text;
    outOfRange.replace(outOfRange.find(" 77 "), 4, " 300 ");

    const std::string cases[] = {"",         "garbage\n\x01\xff", text.substr(0, text.size() / 2),
                                 outOfRange, text + "trailing",   std::string(2 << 20, ' ') + text};
    for (const auto& contents : cases) {
        TempFile file;
        file.Write(contents);
        std::vector<std::string> warnings;
        sim::Quietrix device([] { return std::int64_t{0}; }, file.Path());
        device.SetWarningHook([&warnings](const std::string& line) { warnings.push_back(line); });
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("ist beschädigt: der simulierte Quietrix hat seinen Speicher verloren"),
                  std::string::npos)
            << warnings[0];
        for (int poti = 0; poti < 4; ++poti) {
            for (int reg = 0; reg < 4; ++reg)
                EXPECT_EQ(device.DataRegister(poti, reg), 0xFF);
        }
        EXPECT_EQ(device.Wiper(0), 63);
        EXPECT_EQ(device.VersionWord(), 0x0200) << "module 2, no program";
        EXPECT_TRUE(device.FlashProgram().empty());

        device.SetDataRegister(0, 1, 5);
        TempFile aside;
        std::filesystem::rename(file.Path() + ".beschaedigt", aside.Path());
        EXPECT_EQ(aside.Read(), contents);
        EXPECT_NE(file.Read().find("registers 255 5 255"), std::string::npos);
    }
    std::vector<std::string> warnings;
    sim::Quietrix missing([] { return std::int64_t{0}; }, valid.Path() + ".none");
    missing.SetWarningHook([&warnings](const std::string& line) { warnings.push_back(line); });
    EXPECT_EQ(missing.Wiper(0), 50);
    EXPECT_EQ(missing.VersionWord(), 0x0217);
    EXPECT_TRUE(warnings.empty());
}

// A state file that cannot be written (here a folder stands in its place) is memory that does
// not take a change: the write answers the old value, the device warns, and nothing in the
// place is touched.
TEST(QuietrixDevice, StateThatCannotBeKeptIsNotTaken)
{
    TempFile name;
    std::filesystem::create_directory(name.Path());
    SimPort port(0x378, name.Path());
    TestHost host(port);
    std::vector<std::string> warnings;
    port.Device().SetWarningHook([&warnings](const std::string& line) { warnings.push_back(line); });
    ASSERT_EQ(warnings.size(), 1u) << "the folder cannot be read either";
    EXPECT_NE(warnings[0].find("kann nicht gelesen werden"), std::string::npos) << warnings[0];

    EXPECT_EQ(host.Command(RegCommand(kWriteReg, 1, 2), 0x12), 0xFF) << "serial number register";
    EXPECT_EQ(port.Device().DataRegister(1, 2), 0xFF);
    ASSERT_EQ(host.Command(RegCommand(kWriteWCR, 0), 20), 20);
    EXPECT_EQ(host.Command(RegCommand(kWriteXFR, 0, 0), 0), 0xFF) << "permanent store";
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[2].find("kann nicht in " + name.Path() + " gespeichert werden"), std::string::npos);
    EXPECT_FALSE(port.Device().Save());
    EXPECT_TRUE(std::filesystem::is_directory(name.Path()));
    EXPECT_TRUE(std::filesystem::is_empty(name.Path()));
    std::filesystem::remove(name.Path());
}

struct LiveCase {
    std::uint8_t voxWord; // threshold bits 0-1, hold bits 2-3, GALA boost bits 4-5
    bool voxSeen;
    bool galaSeen;
};

class QuietrixLive : public ::testing::TestWithParam<LiveCase> {};

// Twenty seconds of polling at 100 ms, as the program does.
TEST_P(QuietrixLive, ValuesMoveOverTimeAndFollowTheSettings)
{
    SimPort port;
    TestHost host(port);
    port.Device().SetDataRegister(0, 3, GetParam().voxWord);
    std::set<std::uint16_t> levels;
    bool vox = false, voice = false, gala = false;
    for (int i = 0; i < 200; ++i) {
        const auto reply = host.Exchange(kLiveValues | kVariantFlag, 0, 3);
        ASSERT_EQ(reply.outcome, TestHost::Outcome::Ok);
        levels.insert(reply.words[0]);
        EXPECT_LE(reply.words[0], 32767);
        EXPECT_LE(reply.words[1], 32767);
        gala = gala || reply.words[1] > 0;
        vox = vox || (reply.words[2] & 0x400);
        voice = voice || (reply.words[2] & 0x80);
        port.Clock().Advance(100'000'000);
    }
    EXPECT_GT(levels.size(), 100u);
    EXPECT_TRUE(voice);
    EXPECT_EQ(vox, GetParam().voxSeen);
    EXPECT_EQ(gala, GetParam().galaSeen);
}

INSTANTIATE_TEST_SUITE_P(Settings, QuietrixLive,
                         ::testing::Values(LiveCase{0x09, true, false},  // default: medium, no boost
                                           LiveCase{0x32, true, true},   // low threshold, +20 dB
                                           LiveCase{0x1F, false, true}), // VOX off
                         [](const auto& info) { return "StatusWord" + std::to_string(info.param.voxWord); });

TEST(QuietrixDevice, PinnedLiveValuesAreAnsweredExactly)
{
    SimPort port;
    TestHost host(port);
    port.Device().PinLiveValues(1234, 32767, 0x0480);
    const auto reply = host.Exchange(kLiveValues, 0, 3);
    ASSERT_EQ(reply.outcome, TestHost::Outcome::Ok);
    EXPECT_EQ(reply.words, (std::array<std::uint16_t, 3>{1234, 32767, 0x0480}));
}

} // namespace
} // namespace qxtest
