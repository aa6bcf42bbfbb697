/*
 * Turns the simulated device's non-volatile state into a text file and back, and supplies the
 * states a device can start from. Loading reads the whole file into memory, parses it token by
 * token into a scratch state and hands it over only when every token fitted; saving formats the
 * state in memory first and then replaces the file in one step. The writer and the parser share
 * one layout, so a change to either needs the same change in the other. The path helpers treat an
 * empty path as no file at all.
 */
#include "sim/QuietrixState.h"

#include "sim/Quietrix.h"

#include "platform/RegularFile.h"
#include "protocol/QXProtocol.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace sim {

namespace {

constexpr const char* kMagic = "quietrix-sim-state";
// The parser accepts exactly this number, so raising it makes every existing state file load as
// Damaged.
constexpr int kFormat = 1;
constexpr std::size_t kFactoryProgramWords = 512;
constexpr std::uint8_t kFactoryProgramVersion = 23;
constexpr std::uint8_t kFactoryModuleVersion = 2;
constexpr int kFactorySerial = 1000;
constexpr std::uint8_t kErasedByte = 0xFF;
// The largest state written is under 30 000 bytes; more is no state file of this device.
constexpr std::size_t kMaxStateFileBytes = 1 << 20;

// The factory program: code word 0 carries the program version in its low byte and code
// word 1 the length of code and end marker, like the programs this device runs; the rest
// is a fixed pseudo-random pattern.
std::vector<std::uint16_t> FactoryProgram()
{
    std::vector<std::uint16_t> words(kFactoryProgramWords);
    // Gives 0x3C17, whose low byte 0x17 is version 23.
    words[0] = static_cast<std::uint16_t>(0x3C00 | kFactoryProgramVersion);
    // 512 code words plus one for the end marker: 513.
    words[1] = static_cast<std::uint16_t>(kFactoryProgramWords + 1);
    // The fixed seed gives every factory device the same flash content and thus the same checksum.
    // Each word takes the upper half of x, because the low bits of such a generator repeat after
    // short periods.
    std::uint32_t x = 0x2545F491u;
    for (std::size_t i = 2; i < words.size(); ++i) {
        x = x * 1664525u + 1013904223u;
        words[i] = static_cast<std::uint16_t>(x >> 16);
    }
    return words;
}

// Reads whitespace-separated tokens; every Take fails once one has failed.
class Tokens {
public:
    explicit Tokens(std::istream& in)
        : in_(in)
    {
    }

    bool Expect(const char* word)
    {
        std::string token;
        // The && chain stops at the first failure, so a failed reader takes nothing more from the
        // stream and callers may chain calls freely.
        ok_ = ok_ && static_cast<bool>(in_ >> token) && token == word;
        return ok_;
    }

    // A number in [0, max] written in the given base.
    bool Take(unsigned long max, int base, unsigned long& value)
    {
        std::string token;
        ok_ = ok_ && static_cast<bool>(in_ >> token);
        if (!ok_)
            return false;
        const char* end = token.data() + token.size();
        const auto [ptr, ec] = std::from_chars(token.data(), end, value, base);
        // The whole token must be consumed: "12x" stops early, "-1" does not parse as unsigned,
        // and a number too large for the type sets ec. All of them fail here, as does a value
        // above max.
        ok_ = ec == std::errc() && ptr == end && value <= max;
        return ok_;
    }

    bool AtEnd()
    {
        std::string token;
        return ok_ && !(in_ >> token);
    }

private:
    std::istream& in_;
    bool ok_ = true;
};

bool Parse(std::istream& in, QuietrixState& out)
{
    Tokens t(in);
    unsigned long v = 0;
    // Take only bounds the format from above, so the extra comparison is what turns away format 0.
    if (!t.Expect(kMagic) || !t.Take(kFormat, 10, v) || v != kFormat || !t.Expect("registers"))
        return false;
    for (auto& r : out.registers) {
        if (!t.Take(0xFF, 10, v))
            return false;
        r = static_cast<std::uint8_t>(v);
    }
    if (!t.Expect("module") || !t.Take(0xFF, 10, v))
        return false;
    out.moduleVersion = static_cast<std::uint8_t>(v);
    if (!t.Expect("flashsum") || !t.Take(0xFFFF, 10, v))
        return false;
    out.flashSum = static_cast<std::uint16_t>(v);
    // The count is bounded before the resize, so a corrupt number cannot ask for more than 4096
    // words.
    if (!t.Expect("flash") || !t.Take(QuietrixState::kMaxFlashWords, 10, v))
        return false;
    out.flash.resize(v);
    for (auto& w : out.flash) {
        if (!t.Take(0xFFFF, 16, v))
            return false;
        w = static_cast<std::uint16_t>(v);
    }
    // Whitespace may follow the end word; any further token makes the file malformed, and a file
    // cut short fails for lack of the end word.
    return t.Expect("end") && t.AtEnd();
}

void Write(std::ostream& out, const QuietrixState& s)
{
    out << kMagic << ' ' << kFormat << "\nregisters";
    // The cast prints a number; a uint8_t would go out as a raw character.
    for (const auto r : s.registers)
        out << ' ' << static_cast<int>(r);
    out << "\nmodule " << static_cast<int>(s.moduleVersion) << "\nflashsum " << s.flashSum << "\nflash "
        << s.flash.size() << '\n';
    char buf[8];
    for (std::size_t i = 0; i < s.flash.size(); ++i) {
        const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, s.flash[i], 16);
        (void)ec;
        out.write(buf, ptr - buf);
        // Sixteen words a line is for readability only, since the parser takes any whitespace as a
        // separator.
        out << ((i % 16 == 15) ? '\n' : ' ');
    }
    out << "\nend\n";
}

std::string FromEnv(const char* name)
{
    const char* v = secure_getenv(name); // a privileged program takes no file from its caller
    return v ? std::string(v) : std::string();
}

} // namespace

QuietrixState QuietrixState::Factory()
{
    // Registers not named below stay 0 from the member initialiser.
    QuietrixState s;
    s.Register(0, 0) = 50;
    s.Register(1, 0) = 10;
    s.Register(2, 0) = 10;
    s.Register(3, 1) = 4;
    s.Register(0, 2) = 4;
    s.Register(0, 3) = 9;
    s.Register(1, 1) = 65;
    s.Register(2, 2) = 2;
    using QXProtocol::kSerialBits;
    constexpr int serialMask = (1 << kSerialBits) - 1;
    // The serial number is split over two registers, kSerialBits bits in each, low part first.
    s.Register(QXProtocol::kSerialLow.poti, QXProtocol::kSerialLow.reg) = kFactorySerial & serialMask;
    s.Register(QXProtocol::kSerialHigh.poti, QXProtocol::kSerialHigh.reg) =
        (kFactorySerial >> kSerialBits) & serialMask;
    s.moduleVersion = kFactoryModuleVersion;
    s.flash = FactoryProgram();
    // Summed over the very words stored, so the device's flash checksum function answers 0 until
    // the two part.
    s.flashSum = WordSum(s.flash, s.flash.size());
    return s;
}

QuietrixState QuietrixState::LostMemory()
{
    // Flash stays empty and its sum 0, so the checksum function still answers 0 here; the program
    // length of 0 is what shows the loss.
    QuietrixState s;
    s.registers.fill(kErasedByte);
    s.moduleVersion = kFactoryModuleVersion;
    return s;
}

std::uint16_t WordSum(const std::vector<std::uint16_t>& words, std::size_t count)
{
    // The sum wraps at 16 bits, 0xFFFF + 2 giving 1, and a count beyond the vector stops at its
    // end.
    std::uint16_t sum = 0;
    for (std::size_t i = 0; i < count && i < words.size(); ++i)
        sum = static_cast<std::uint16_t>(sum + words[i]);
    return sum;
}

LoadResult LoadState(const std::string& path, QuietrixState& state)
{
    if (path.empty())
        return LoadResult::Missing;
    std::string bytes;
    switch (qx::ReadRegularFile(path, kMaxStateFileBytes, bytes)) {
    case qx::ReadOutcome::Ok: break;
    case qx::ReadOutcome::Missing: return LoadResult::Missing;
    case qx::ReadOutcome::TooLarge: return LoadResult::Damaged;
    case qx::ReadOutcome::NotRegular:
    case qx::ReadOutcome::Failed: return LoadResult::Unreadable;
    }
    std::istringstream in(bytes);
    // Parse fills its target as it goes, so it works on a local; a file that breaks off halfway
    // leaves the caller's state untouched.
    QuietrixState loaded;
    if (!Parse(in, loaded))
        return LoadResult::Damaged;
    state = std::move(loaded);
    return LoadResult::Loaded;
}

bool SaveState(const std::string& path, const QuietrixState& state)
{
    if (path.empty())
        return false;
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target(path);
    // The error code is not examined: if the folder could not be made, the write below fails and
    // reports it.
    if (target.has_parent_path())
        fs::create_directories(target.parent_path(), ec);
    std::ostringstream out;
    Write(out, state);
    return qx::WriteAtomically(path, out.str()) == qx::WriteOutcome::Ok;
}

std::string LoadProblemText(LoadResult result, const std::string& path)
{
    switch (result) {
    case LoadResult::Damaged:
        // The suffix named in this text must match the one Persist uses when it moves the damaged
        // file aside.
        return "Die Zustandsdatei " + path +
               " ist beschädigt: der simulierte Quietrix hat seinen Speicher verloren (Register gelöscht, "
               "kein "
               "Programm im Flash). Sie wird beim nächsten Speichern als " +
               path + ".beschaedigt aufbewahrt.";
    case LoadResult::Unreadable:
        return "Die Zustandsdatei " + path +
               " kann nicht gelesen werden (keine gewöhnliche Datei oder kein Zugriff): der simulierte "
               "Quietrix hat "
               "seinen Speicher verloren (Register gelöscht, kein Programm im Flash).";
    default: return {};
    }
}

std::string DefaultStateFile()
{
    // An explicit path is taken as it stands, even a relative one.
    if (auto explicitFile = FromEnv("QX_SIM_STATE"); !explicitFile.empty())
        return explicitFile;
    std::string base = FromEnv("XDG_STATE_HOME");
    // A relative XDG_STATE_HOME counts as unset. With HOME=/home/user the result is
    // /home/user/.local/state/qxtool/quietrix-sim.state; a HOME of "/" or "//" gives an empty
    // path, with which the device keeps its memory only while it runs.
    if (base.empty() || base.front() != '/') {
        const std::string home = FromEnv("HOME");
        // No home, or the root: nowhere to keep it (never below the root).
        if (home.empty() || home.front() != '/' || home.find_first_not_of('/') == std::string::npos)
            return {};
        base = home + "/.local/state";
    }
    return base + "/qxtool/quietrix-sim.state";
}

} // namespace sim
