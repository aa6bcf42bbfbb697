// The system facts of the About box, formed from fed values.

#include "platform/SystemInfo.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// Facts of a machine where uname worked. Memory and screen are left unset, and the counter
// frequency is the figure shown in brackets in the processor line.
qx::SystemFacts Machine(const char* machine, const char* release = "6.1.0")
{
    qx::SystemFacts facts;
    facts.uname = qx::UnameFacts{"Linux", release, machine};
    facts.counterFrequency = 1'000'000'000;
    return facts;
}

TEST(SystemInfo, ProcessorTypesAndTheirNames)
{
    // clang-format off
    const struct {
        // A processor type in the numbering Windows uses. Types without a name come back as plain
        // digits, zero and negative numbers included.
        int type;
        const char* name;
    } cases[] = {
        {386, "Intel 386"},   {486, "Intel 486"},   {586, "Intel Pentium"}, {601, "PPC 601"},
        {603, "PPC 603"},     {604, "PPC 604"},     {620, "PPC 620"},       {2000, "MIPS R2000"},
        {3000, "MIPS R3000"}, {4000, "MIPS R4000"}, {21064, "Alpha 21064"},
        {8664, "8664"}, {2200, "2200"}, {0, "0"}, {-1, "-1"}, // unknown types show their number
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(qx::ProcessorName(c.type), c.name) << c.type;
}

TEST(SystemInfo, TheProcessorLineFollowsWhatUnameNames)
{
    // The machine name is first turned into a type number and that into a name: i686 becomes 586
    // and so "Intel Pentium". x86_64 becomes 8664, which has no name and is shown as the number.
    // An empty machine name reads the same as a failed uname.
    const struct {
        const char* machine;
        const char* text;
    } cases[] = {
        {"x86_64", "8664  (1000000000)"},
        {"i686", "Intel Pentium  (1000000000)"},
        {"i486", "Intel 486  (1000000000)"},
        {"aarch64", "aarch64  (1000000000)"}, // no Windows number: the platform's own name
        {"", "unbekannt  (1000000000)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qx::DescribeSystem(Machine(c.machine)).processor, c.text) << c.machine;

    // Here uname stays unset, while the frequency is still shown.
    qx::SystemFacts failed;
    failed.counterFrequency = 1'000'000'000;
    EXPECT_EQ(qx::DescribeSystem(failed).processor, "unbekannt  (1000000000)") << "uname failed";
}

TEST(SystemInfo, OperatingSystemIsLinuxWithMajorAndMinor)
{
    // Only the first two numbers of the release count, and what follows them is dropped. A missing
    // minor number becomes 0, as in "7" to 7.0, and leading zeros go, as in "06.01" to 6.1. A
    // release that does not start with a number gives the text for an unknown version.
    const struct {
        const char* release;
        const char* text;
    } cases[] = {
        {"6.1.0-18-amd64", "Linux 6.1"},
        {"5.15", "Linux 5.15"},
        {"4.19.0+", "Linux 4.19"},
        {"7", "Linux 7.0"},
        {"06.01", "Linux 6.1"},
        {"123456789012345678901.2", "Linux 123456789012345678901.2"}, // no integer to overflow
        {"rolling", "Linux (Version unbekannt)"},
        {"", "Linux (Version unbekannt)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qx::OSName(qx::UnameFacts{"Linux", c.release, "x86_64"}), c.text) << c.release;
    EXPECT_EQ(qx::OSName(std::nullopt), "Linux (Version unbekannt)");
}

TEST(SystemInfo, Screen)
{
    EXPECT_EQ(qx::ScreenResolution(qx::ScreenFacts{1920, 1080, 24}), "1920x1080");
    EXPECT_EQ(qx::BitsPerPixel(qx::ScreenFacts{1920, 1080, 24}), "24");
    // Zeros are a known value and are printed. Only missing facts read "unbekannt".
    EXPECT_EQ(qx::ScreenResolution(qx::ScreenFacts{0, 0, 0}), "0x0");
    EXPECT_EQ(qx::ScreenResolution(std::nullopt), "unbekannt");
    EXPECT_EQ(qx::BitsPerPixel(std::nullopt), "unbekannt");
}

TEST(SystemInfo, MemoryFiguresAreKilobytesPaddedToNineCharacters)
{
    // Bytes are divided by 1024 and rounded down, so 1048575 gives 1023 and not 1024. The figure
    // is then padded with spaces on the left. The largest 64-bit value gives 18014398509481983, so
    // rounding up by adding 1023 first would overflow. "unbekannt" has nine characters itself and
    // needs no padding.
    const struct {
        std::optional<std::uint64_t> bytes;
        const char* text;
    } cases[] = {
        {0, "        0"},
        {1023, "        0"},
        {1024, "        1"},
        {1048576, "     1024"},
        {1048575, "     1023"},
        {1024ull * 999999999, "999999999"},
        {1024ull * 1000000000, "1000000000"}, // longer stays whole
        {std::numeric_limits<std::uint64_t>::max(), "18014398509481983"},
        {std::nullopt, "unbekannt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qx::MemoryFigure(c.bytes), c.text);
}

TEST(SystemInfo, MemInfoText)
{
    // MemFree and MemAvailable differ here, so the expectation on availPhys shows that
    // MemAvailable wins. Lines with other names, or without a unit like the last one, must not
    // disturb the rest.
    const qx::MemoryStatus usual = qx::ParseMemInfo("MemTotal:       16323856 kB\n"
                                                    "MemFree:          812344 kB\n"
                                                    "MemAvailable:    9815688 kB\n"
                                                    "Buffers:          414388 kB\n"
                                                    "SwapTotal:       1000444 kB\n"
                                                    "SwapFree:        1000444 kB\n"
                                                    "HugePages_Total:       0\n");
    EXPECT_EQ(usual.totalPhys, 16323856ull * 1024);
    EXPECT_EQ(usual.availPhys, 9815688ull * 1024);
    EXPECT_EQ(usual.totalPageFile, 1000444ull * 1024);
    EXPECT_EQ(usual.availPageFile, 1000444ull * 1024);

    const qx::MemoryStatus old = qx::ParseMemInfo("MemTotal: 2048 kB\nMemFree: 1024 kB\n");
    EXPECT_EQ(old.availPhys, 1024ull * 1024) << "without MemAvailable the free memory counts";
    EXPECT_FALSE(old.totalPageFile) << "no swap lines";

    // The first number does not fit 64 bits at all. The second does, but 18014398509481984 times
    // 1024 is exactly 2^64, one more than fits. Both must end as unknown and not as a small
    // wrapped figure.
    const qx::MemoryStatus odd = qx::ParseMemInfo("MemTotal: 99999999999999999999 kB\n"  // too large
                                                  "MemAvailable: 18014398509481984 kB\n" // too large in bytes
                                                  "SwapTotal: 12 MB\n"                   // unknown unit
                                                  "SwapFree: 512\n"                      // a plain count
                                                  "garbage\n:\nMemFree 5 kB\n");
    EXPECT_FALSE(odd.totalPhys);
    // The last MemFree line has no colon and is not read, so there is no free memory to fall back
    // on either.
    EXPECT_FALSE(odd.availPhys);
    EXPECT_FALSE(odd.totalPageFile);
    // Without a unit the number is taken as bytes: 512, not 512 times 1024.
    EXPECT_EQ(odd.availPageFile, 512u);

    // An empty text is valid input and leaves each of the four figures unknown.
    const qx::MemoryStatus none = qx::ParseMemInfo("");
    EXPECT_FALSE(none.totalPhys || none.availPhys || none.totalPageFile || none.availPageFile);
}

TEST(SystemInfo, AMissingMeminfoFileGivesUnknownFigures)
{
    // The folder is new and empty, so the file named below cannot exist. Its absence may only cost
    // the memory figures; uname and the counter frequency are still filled in.
    QTemporaryDir dir;
    const qx::SystemFacts facts = qx::ReadSystemFacts(dir.filePath("meminfo-fehlt"));
    EXPECT_FALSE(facts.meminfo);
    EXPECT_TRUE(facts.uname) << "uname works on this machine";
    EXPECT_EQ(facts.counterFrequency, 1'000'000'000);
    // The missing file has to come through as words in the finished texts, for physical memory and
    // swap alike.
    const qx::SystemTexts texts = qx::DescribeSystem(facts);
    EXPECT_EQ(texts.physTotal, "unbekannt");
    EXPECT_EQ(texts.swapAvail, "unbekannt");

    // Without an argument the machine's real file is read. Its figures vary, so only the presence
    // of the total is checked.
    const qx::SystemFacts here = qx::ReadSystemFacts();
    ASSERT_TRUE(here.meminfo) << "/proc/meminfo is read to its end, not by its size of 0";
    EXPECT_TRUE(qx::ParseMemInfo(*here.meminfo).totalPhys);
}

} // namespace
