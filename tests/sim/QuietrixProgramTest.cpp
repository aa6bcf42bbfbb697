// A new DSP program reaches the simulated device: word by word over frames, or byte by byte
// into its boot loader.

#include "TempFile.h"
#include "TestHost.h"

#include "protocol/QXProtocol.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>

namespace qxtest {
namespace {

using namespace QXProtocol;

// Four seconds, the time allowed for answers to flash writes and restarts.
constexpr std::int64_t kSlowUs = 4'000'000;

// Code words of a program whose version is `version`; the end word is not part of them.
std::vector<std::uint16_t> MakeProgram(std::size_t words, std::uint8_t version)
{
    std::vector<std::uint16_t> code(words);
    // The cast keeps the low 16 bits. Word 1, for example, is 0x1357 * 4 = 0x4D5C, then 0x4F5C
    // after the exclusive or with 0x0200.
    for (std::size_t i = 0; i < words; ++i)
        code[i] = static_cast<std::uint16_t>(0x1357 * (i + 3) ^ (i << 9));
    // The low byte of word 0 is what the device later reports as its version: 42 gives 0x442A here
    // and version word 0x022A. This replaces the filled value and needs at least one word.
    code[0] = static_cast<std::uint16_t>(0x4400 | version);
    return code;
}

// Damage spoils an answer, so the retry may repeat a command the device has already carried out.
// Drop loses the host's frame, so the device first hears of the command with the retry.
enum class Fault { None, Damage, Drop };

// With 40 code words, 0 to 39 are the words themselves, 40 the end word, 41 the compare and 42 the
// flash write.
struct Step {
    std::size_t index; // code words, then the end word, the compare, the flash write
    Fault fault;
};

// The host side of a normal transfer up to the flash write; returns the flash-write answer.
std::optional<std::uint16_t> Transfer(TestHost& host, sim::Quietrix& device,
                                      const std::vector<std::uint16_t>& code, Step faultAt = {0, Fault::None})
{
    // A fault is armed for the next frame or answer, so this has to run directly before the
    // command it is meant to hit. The default step matches index 0 but arms nothing.
    const auto inject = [&](std::size_t step) {
        if (step != faultAt.index)
            return;
        if (faultAt.fault == Fault::Damage)
            device.DamageNextAnswers(1);
        if (faultAt.fault == Fault::Drop)
            device.DropNextFrames(1);
    };
    std::vector<std::uint16_t> words = code;
    words.push_back(0); // end word
    // The key starts at the seed and moves on once per word, not per attempt. PrgCode repeats a
    // lost frame itself, so a retry goes out under the same key.
    std::uint16_t key = PolySeed;
    std::uint16_t sum = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        inject(i);
        const auto echo = host.PrgCode(words[i], key, i == 0 ? kPrgFirstWord : kPrgNextWord, 9);
        EXPECT_EQ(echo, words[i]) << "word " << i;
        // The sum wraps at 16 bits. The end word goes through it too but adds 0.
        sum = static_cast<std::uint16_t>(sum + words[i]);
        key = NextPoly(key);
    }
    inject(words.size());
    // Agreement is bit 14 together with the number of code words, 0x4028 for 40. The end word is
    // not counted, and a word stored twice would show up here as a wrong count.
    EXPECT_EQ(host.PrgCode(sum, 0, kPrgCompare, 2), 0x4000 | code.size());
    inject(words.size() + 1);
    // Length and answer are in bytes: 40 words are sent as 80, and a full write answers 80.
    return host.PrgCode(static_cast<std::uint16_t>(2 * code.size()), 0, kPrgFlashWrite, 3, kSlowUs);
}

TEST(QuietrixProgram, TransferWritesFlashAndRestartRunsTheNewProgram)
{
    TempFile file;
    const auto code = MakeProgram(40, 42);
    {
        SimPort port(0x378, file.Path());
        TestHost host(port);
        EXPECT_EQ(Transfer(host, port.Device(), code), 80);
        EXPECT_EQ(port.Device().FlashProgram(), code);
        EXPECT_EQ(host.Command(CodeCommand(kFunction, 0), 0), 0x0217) << "old program runs until restart";

        EXPECT_TRUE(host.PrgCode(RestartCode, 0, kPrgRestart, 2, kSlowUs));
        EXPECT_FALSE(host.Present()) << "the processor is starting again";
        // The restart takes time on the simulated clock, so the device stays absent until the test
        // moves that clock, here by two seconds.
        port.Clock().Advance(2'000'000'000);
        EXPECT_TRUE(host.Present());
        EXPECT_EQ(host.Command(CodeCommand(kFunction, 0), 0), 0x022A);
        EXPECT_EQ(host.Command(CodeCommand(kFunction, 2), 0), 0) << "flash checksum";
        EXPECT_EQ(host.Command(CodeCommand(kFunction, 3), 0), 40) << "program length";
        EXPECT_EQ(host.Command(CodeCommand(kFunction, 5), 0), 0) << "flash equals program memory";
    }
    // The first device is gone by now, so this one can know the program only from the state file.
    // It starts directly with the version found there.
    sim::Quietrix again([] { return std::int64_t{0}; }, file.Path());
    EXPECT_EQ(again.FlashProgram(), code);
    EXPECT_EQ(again.VersionWord(), 0x022A);
}

TEST(QuietrixProgram, CompareReportsDifferingSumsAndFlashStaysUntouched)
{
    SimPort port;
    TestHost host(port);
    const auto before = port.Device().FlashProgram();
    std::uint16_t key = PolySeed;
    // The words add up to 0x3333, while the compare below sends 0x1234. The refusal is bit 15 with
    // the count 2, again without the end word.
    for (std::uint16_t w : {0x1111, 0x2222, 0x0000}) {
        host.PrgCode(w, key, w == 0x1111 ? kPrgFirstWord : kPrgNextWord, 9);
        key = NextPoly(key);
    }
    EXPECT_EQ(host.PrgCode(0x1234, 0, kPrgCompare, 2), 0x8000 | 2);
    // After a refused compare the flash write still answers, but with 0 bytes written.
    EXPECT_EQ(host.PrgCode(4, 0, kPrgFlashWrite, 3, kSlowUs), 0);
    EXPECT_EQ(port.Device().FlashProgram(), before);
}

class QuietrixProgramRetry : public ::testing::TestWithParam<Step> {};

// Whatever frame of a transfer is lost or answered wrongly, the retry stores every word
// exactly once.
TEST_P(QuietrixProgramRetry, EveryWordIsStoredOnce)
{
    SimPort port;
    TestHost host(port);
    const auto code = MakeProgram(40, 42);
    EXPECT_EQ(Transfer(host, port.Device(), code, GetParam()), 80);
    EXPECT_EQ(port.Device().FlashProgram(), code);
}

// The steps cover the first word, one in the middle, the end word, the compare and the flash
// write, each with both faults.
INSTANTIATE_TEST_SUITE_P(Faults, QuietrixProgramRetry,
                         ::testing::Values(Step{0, Fault::Damage}, Step{0, Fault::Drop},
                                           Step{17, Fault::Damage}, Step{17, Fault::Drop},
                                           Step{40, Fault::Damage}, Step{40, Fault::Drop},
                                           Step{41, Fault::Damage}, Step{41, Fault::Drop},
                                           Step{42, Fault::Damage}, Step{42, Fault::Drop}),
                         [](const auto& info) {
                             // The test framework allows only letters, digits and underscores in
                             // these names, and they must differ from each other, hence fault plus
                             // index.
                             return std::string(info.param.fault == Fault::Damage ? "Damage" : "Drop") +
                                    "AtStep" + std::to_string(info.param.index);
                         });

std::vector<std::uint8_t> Bytes(const std::vector<std::uint16_t>& code)
{
    std::vector<std::uint8_t> bytes;
    // The boot loader takes the high byte first: 0x4439 becomes 0x44, 0x39. The two zero bytes at
    // the end mark the program as complete.
    for (const std::uint16_t w : code) {
        bytes.push_back(static_cast<std::uint8_t>(w >> 8));
        bytes.push_back(static_cast<std::uint8_t>(w & 0xFF));
    }
    bytes.insert(bytes.end(), {0, 0}); // end word
    return bytes;
}

// The largest program the device takes: 4096 words, counted in the 14 bits of the compare
// answer, written in full, kept by the state file and read back by the dumps.
TEST(QuietrixProgram, FlashHoldsAProgramOf4096Words)
{
    TempFile file;
    const auto code = MakeProgram(4096, 44);
    {
        SimPort port(0x378, file.Path());
        TestHost host(port);
        EXPECT_EQ(Transfer(host, port.Device(), code), 8192);
        EXPECT_EQ(port.Device().FlashProgram().size(), 4096u);
        EXPECT_TRUE(host.PrgCode(RestartCode, 0, kPrgRestart, 2, kSlowUs));
        port.Clock().Advance(2'000'000'000);
        EXPECT_EQ(host.Command(CodeCommand(kFunction, 3), 0), 4096) << "program length";
        EXPECT_EQ(host.Command(CodeCommand(kFunction, 2), 0), 0) << "flash checksum";
        // The flash dump is addressed in bytes and the memory dump in words, so the last word is
        // at 2 * 4095 = 8190 in one and at 4095 in the other.
        EXPECT_EQ(host.Command(CodeCommand(kFunction, 6), 8190), code[4095]) << "flash dump, last word";
        EXPECT_EQ(host.Command(CodeCommand(kFunction, 7), 4095), code[4095]) << "memory dump, last word";
        EXPECT_EQ(host.Command(CodeCommand(kFunction, 5), 4064), 0) << "last block of the comparison";
    }
    sim::Quietrix again([] { return std::int64_t{0}; }, file.Path());
    EXPECT_EQ(again.FlashProgram(), code);

    SimPort port;
    TestHost host(port);
    ASSERT_EQ(host.PrimaryBoot(Bytes(code)), 0);
    // After a boot upload the flash write answers in words, 4096, where the transfer over frames
    // answered 8192 bytes.
    EXPECT_EQ(host.PrgCode(FlashWriteCode, 0, kPrgFlashAfterBoot, 2, kSlowUs), 4096);
    EXPECT_EQ(port.Device().FlashProgram(), code);
}

TEST(QuietrixProgram, PrimaryBootRunsTheUploadAndWritesItToFlash)
{
    SimPort port;
    TestHost host(port);
    const auto code = MakeProgram(30, 57);
    const auto bytes = Bytes(code);
    ASSERT_EQ(host.PrimaryBoot(bytes), 0);
    EXPECT_EQ(port.Device().BootBytes(), bytes);
    EXPECT_TRUE(host.Present());
    EXPECT_EQ(host.Command(CodeCommand(kFunction, 0), 0), 0x0239);
    // The upload runs from program memory, so the version is already 57 (0x39) while flash still
    // holds the old program. Only the command below copies it over.
    EXPECT_NE(port.Device().FlashProgram(), code);

    EXPECT_EQ(host.PrgCode(FlashWriteCode, 0, kPrgFlashAfterBoot, 2, kSlowUs), 30);
    EXPECT_EQ(port.Device().FlashProgram(), code);
}

TEST(QuietrixProgram, IncompleteBootUploadLeavesTheFlashProgramRunning)
{
    SimPort port;
    TestHost host(port);
    // One whole word, half of a second and no end word. The upload itself reports no error; the
    // device shows the failure by running the flash program, version 0x0217, and by having nothing
    // to write below.
    ASSERT_EQ(host.PrimaryBoot({0x44, 0x39, 0x00}), 0);
    EXPECT_EQ(host.Command(CodeCommand(kFunction, 0), 0), 0x0217);
    EXPECT_EQ(host.PrgCode(FlashWriteCode, 0, kPrgFlashAfterBoot, 2, kSlowUs), 0);
}

// Faults a test of the program transfer injects.
TEST(QuietrixProgram, RefusedCompareAndShortFlashWriteHitOnlyTheNextCommand)
{
    SimPort port;
    TestHost host(port);
    const auto code = MakeProgram(12, 3);
    // Armed before the words are sent, the refusal waits for the compare and leaves the word
    // frames alone. The words are sent by hand because Transfer expects the compare to succeed.
    port.Device().RefuseNextCompare();
    std::vector<std::uint16_t> words = code;
    words.push_back(0);
    std::uint16_t key = PolySeed;
    std::uint16_t sum = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        host.PrgCode(words[i], key, i == 0 ? kPrgFirstWord : kPrgNextWord, 9);
        sum = static_cast<std::uint16_t>(sum + words[i]);
        key = NextPoly(key);
    }
    EXPECT_EQ(host.PrgCode(sum, 0, kPrgCompare, 2), 0x8000 | 12) << "refused although the sums agree";
    EXPECT_EQ(host.PrgCode(24, 0, kPrgFlashWrite, 3, kSlowUs), 0) << "nothing written after a refusal";
    // The transfer begins again with the first-word command and the seed, so nothing of the
    // refused one is carried over.
    EXPECT_EQ(Transfer(host, port.Device(), code), 24) << "the next transfer goes through";

    // The shortening counts words and the answer bytes: 12 - 2 = 10 words in flash, reported as
    // 20.
    port.Device().ShortenNextFlashWrite(2);
    EXPECT_EQ(Transfer(host, port.Device(), code), 20);
    EXPECT_EQ(port.Device().FlashProgram().size(), 10u);
}

// A device that refuses the restart answers the command and keeps running the old program.
TEST(QuietrixProgram, RefusedRestartKeepsTheOldProgramRunning)
{
    SimPort port;
    TestHost host(port);
    port.Device().SetRestartFault(sim::Quietrix::RestartFault::Refused);
    ASSERT_TRUE(Transfer(host, port.Device(), MakeProgram(8, 5)));
    EXPECT_EQ(host.PrgCode(RestartCode, 0, kPrgRestart, 2, kSlowUs), RestartCode);
    // Twice the two seconds after which a restarted device answers elsewhere in these tests, so a
    // restart that did happen would show as version 5.
    port.Clock().Advance(4'000'000'000);
    EXPECT_EQ(host.Command(CodeCommand(kFunction, 0), 0), 0x0217);
}

// A flash whose state file cannot be written is not written: nothing counts, the old program
// stays in flash.
TEST(QuietrixProgram, FlashThatCannotBeKeptIsNotWritten)
{
    TempFile name;
    std::filesystem::create_directory(name.Path());
    {
        SimPort port(0x378, name.Path());
        TestHost host(port);
        // A copy, so the comparison below is against the program as it was before the transfer.
        const std::vector<std::uint16_t> before = port.Device().FlashProgram();
        EXPECT_EQ(Transfer(host, port.Device(), MakeProgram(8, 5)), 0);
        EXPECT_EQ(port.Device().FlashProgram(), before);
    }
    // The device is destroyed before its folder is removed. The call throws if the folder is not
    // empty, so it also shows that nothing was written into it.
    std::filesystem::remove(name.Path());
}

TEST(QuietrixProgram, RestartFaults)
{
    for (const auto fault : {sim::Quietrix::RestartFault::Silent, sim::Quietrix::RestartFault::Dead}) {
        SimPort port;
        TestHost host(port);
        port.Device().SetRestartFault(fault);
        ASSERT_TRUE(Transfer(host, port.Device(), MakeProgram(8, 5)));
        EXPECT_TRUE(host.PrgCode(RestartCode, 0, kPrgRestart, 2, kSlowUs));
        port.Clock().Advance(4'000'000'000);
        // A silent device still shows its presence on the port and a dead one does not; neither
        // answers a command.
        EXPECT_EQ(host.Present(), fault == sim::Quietrix::RestartFault::Silent);
        EXPECT_FALSE(host.Command(CodeCommand(kFunction, 0), 0));
        port.Device().SetRestartFault(sim::Quietrix::RestartFault::None);
        // Taking the voltage away and giving it back is a power cycle. The fault is cleared first,
        // so that this start is a normal one.
        port.Device().SetNoVoltage(true);
        port.Device().SetNoVoltage(false);
        EXPECT_EQ(host.Command(CodeCommand(kFunction, 0), 0), 0x0205) << "power-up runs the flashed program";
    }
}

} // namespace
} // namespace qxtest
