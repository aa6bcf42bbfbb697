// qxdsp: makes and inspects Quietrix DSP program files (docs/dsp-format.md).
//
//   qxdsp pack CODE OUT.dsp [--type N] [--version T] [--date T] [--company T] [--remark T]...
//   qxdsp info FILE
//   qxdsp constants
//
// Exit codes: 0 success (info: the file is valid), 1 the file is invalid or cannot be
// read or written, or the output cannot be written, 2 wrong use.

#include "platform/RegularFile.h"
#include "protocol/QXProtocol.h"
#include "service/PrgFile.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifndef QX_VERSION
// Fallback for a build that passes no version of its own; --version prints this text as it stands.
#define QX_VERSION "0"
#endif

namespace {

constexpr int kOk = 0;
constexpr int kInvalid = 1;
constexpr int kUsage = 2;

// Printed to standard output by --help and, after the error message, to the error output by Usage.
// It goes through a "%s" format in both places, so a percent sign in it would be harmless.
const char* const kUsageText =
    "Aufruf:\n"
    "  qxdsp pack CODE OUT.dsp [--type N] [--version TEXT] [--date TEXT] [--company TEXT]\n"
    "             [--remark TEXT]...\n"
    "      Packt CODE (16-Bit-Codewörter, höherwertiges Byte zuerst) in eine Programmdatei.\n"
    "      --type N      Geräteidentnummer (Vorgabe 2), --remark bis zu viermal.\n"
    "  qxdsp info FILE\n"
    "      Zeigt den Kopf einer Programmdatei; Exit-Code 0 gültig, 1 ungültig (mit Grund).\n"
    "  qxdsp constants\n"
    "      Zeigt die Konstanten des Formats und der Übertragung als NAME=0xHHHH.\n"
    "  qxdsp --help | --version\n"
    "Exit-Codes: 0 Erfolg, 1 Datei ungültig oder nicht les-/schreibbar oder Ausgabe nicht\n"
    "schreibbar, 2 falscher Aufruf.\n";

// Gives back kUsage so that a caller can report and leave in one step with return Usage(...). The
// message goes out first, then the whole usage text.
int Usage(const std::string& message)
{
    std::fprintf(stderr, "qxdsp: %s\n%s", message.c_str(), kUsageText);
    return kUsage;
}

// UTF-8 from the command line to ISO 8859-1 bytes; nothing for a character beyond it.
std::optional<std::string> ToLatin1(const std::string& utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size() &&
                   (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
            // The two low bits of the lead byte become bits 6 and 7, the six low bits of the
            // second byte fill the rest. For ü the bytes are C3 BC: 3 << 6 is C0, BC & 3F is 3C,
            // together FC. The ++i consumes the second byte, so the loop goes on behind it.
            out += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
        } else {
            // Reached by a lead byte of C4 or above, by C0 and C1, by a stray continuation byte
            // and by a sequence cut off at the end of the text. One such byte rejects the whole
            // text; nothing is replaced or dropped.
            return std::nullopt;
        }
    }
    return out;
}

// The code file: a regular file of at most the words a program can hold, read without ever
// waiting on a FIFO or reading a device without end.
bool ReadCode(const std::string& path, std::vector<unsigned char>& bytes)
{
    std::string raw;
    // The limit is in bytes, hence two for each word. Every outcome but Ok prints its own message
    // here, so the caller just returns its exit code.
    switch (qx::ReadRegularFile(path, 2 * PrgFile::kMaxPackedWords, raw)) {
    case qx::ReadOutcome::Ok: bytes.assign(raw.begin(), raw.end()); return true;
    case qx::ReadOutcome::NotRegular:
        std::fprintf(stderr, "qxdsp: %s ist keine gewöhnliche Datei und wird nicht gelesen\n", path.c_str());
        return false;
    case qx::ReadOutcome::TooLarge:
        std::fprintf(stderr, "qxdsp: %s ist zu groß (höchstens %zu ganze 16-Bit-Wörter)\n", path.c_str(),
                     PrgFile::kMaxPackedWords);
        return false;
    default: std::fprintf(stderr, "qxdsp: %s kann nicht gelesen werden\n", path.c_str()); return false;
    }
}

// Reads a whole text as a number from 0 to max. Base 0 lets strtoul take decimal, hexadecimal with
// 0x and octal with a leading 0: "16" and "0x10" both give 16, "010" gives 8.
std::optional<unsigned> ParseNumber(const std::string& text, unsigned max)
{
    // strtoul would turn an empty text into 0 with end on the terminator, which looks like success
    // below.
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 0);
    // A rest behind the digits, as in "12x", leaves end short of the terminator. The sign needs
    // its own test because strtoul accepts "-1" and wraps it round to a huge value. A number too
    // big for unsigned long comes back as ULONG_MAX and fails against max.
    if (*end != '\0' || text[0] == '-' || value > max)
        return std::nullopt;
    return static_cast<unsigned>(value);
}

// Checks the options and text lengths first, then the output's place, then the code file, and
// writes last. A wrong call therefore ends with kUsage before a file is touched.
int Pack(const std::vector<std::string>& args)
{
    if (args.size() < 2)
        return Usage("pack braucht CODE und OUT.dsp");
    PrgFile::Description d;
    int remarks = 0;
    // Options come in pairs of name and value behind the two paths. With CODE OUT.dsp --type there
    // are three arguments, so at i = 2 the value would be index 3 and is reported as missing.
    for (std::size_t i = 2; i < args.size(); i += 2) {
        const std::string& option = args[i];
        if (i + 1 >= args.size())
            return Usage("zu " + option + " fehlt der Wert");
        const std::string& value = args[i + 1];
        if (option == "--type") {
            const auto type = ParseNumber(value, 0xFFFF);
            if (!type)
                return Usage("--type erwartet eine Zahl von 0 bis 65535");
            d.GerType = static_cast<std::uint16_t>(*type);
            continue;
        }
        // Converted before the option's name is looked at, so the lengths checked below count one
        // byte for each character.
        const auto text = ToLatin1(value);
        if (!text)
            return Usage("Text mit Zeichen außerhalb von ISO 8859-1: " + value);
        // The order of the two --remark branches matters: the first takes a remark while fewer
        // than four are stored, the second catches the fifth. Without the count, remarks would
        // index past the four lines.
        if (option == "--version")
            d.version = *text;
        else if (option == "--date")
            d.date = *text;
        else if (option == "--company")
            d.company = *text;
        else if (option == "--remark" && remarks < 4)
            d.remark[remarks++] = *text;
        else if (option == "--remark")
            return Usage("höchstens vier Bemerkungszeilen");
        else
            return Usage("unbekannte Option " + option);
    }
    // The message spells the limits out as numbers, so it has to change together with these
    // constants.
    if (d.version.size() > PrgFile::kMaxVersion || d.date.size() > PrgFile::kMaxDate ||
        d.company.size() > PrgFile::kMaxCompany)
        return Usage("Text zu lang (Version 12, Datum 16, Firma 32 Zeichen)");
    for (const std::string& remark : d.remark) {
        if (remark.size() > PrgFile::kMaxRemark)
            return Usage("Bemerkung zu lang (höchstens 79 Zeichen)");
    }

    // A device or FIFO in the output's place is refused before anything is read.
    if (qx::PlaceOf(args[1]) == qx::FilePlace::Other) {
        std::fprintf(stderr, "qxdsp: %s ist keine gewöhnliche Datei und bleibt unberührt\n", args[1].c_str());
        return kInvalid;
    }
    std::vector<unsigned char> raw;
    if (!ReadCode(args[0], raw))
        return kInvalid;
    // An odd length would leave half a word: 5 bytes are refused, 6 make three words. An empty
    // file is refused too.
    if (raw.empty() || raw.size() % 2 != 0 || raw.size() / 2 > PrgFile::kMaxPackedWords) {
        std::fprintf(stderr, "qxdsp: %s muss 1 bis %zu ganze 16-Bit-Wörter enthalten\n", args[0].c_str(),
                     PrgFile::kMaxPackedWords);
        return kInvalid;
    }
    std::vector<std::uint16_t> code(raw.size() / 2);
    // High byte first, whatever the byte order of the host: the bytes 12 34 become the word
    // 0x1234.
    for (std::size_t i = 0; i < code.size(); ++i)
        code[i] = static_cast<std::uint16_t>(raw[2 * i] << 8 | raw[2 * i + 1]);

    // Written beside and renamed over the old file: a failed write leaves the old one.
    const std::vector<std::uint8_t> file = PrgFile::Pack(code, d);
    // An empty result from Pack counts as a failed write, so the output is not replaced by an
    // empty file.
    const auto written =
        file.empty()
            ? qx::WriteOutcome::Failed
            : qx::WriteAtomically(args[1],
                                  std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
    // WriteAtomically can refuse the place as well, even though PlaceOf let it pass before the
    // code was read.
    if (written == qx::WriteOutcome::NotRegular) {
        std::fprintf(stderr, "qxdsp: %s ist keine gewöhnliche Datei und bleibt unberührt\n", args[1].c_str());
        return kInvalid;
    }
    if (written != qx::WriteOutcome::Ok) {
        std::fprintf(stderr, "qxdsp: %s kann nicht geschrieben werden\n", args[1].c_str());
        return kInvalid;
    }
    return kOk;
}

int Info(const std::vector<std::string>& args)
{
    if (args.size() != 1)
        return Usage("info braucht genau eine Datei");
    PrgFile::Buffer buffer{};
    std::size_t loaded = 0;
    PrgFile::Header header;
    // The header is checked only after the blocks loaded well, and loaded tells CheckHeader how
    // much of the buffer was filled. Either step can set the verdict whose text is shown as the
    // reason.
    PrgFile::Verdict verdict = PrgFile::LoadBlocks(args[0], buffer, loaded);
    if (verdict == PrgFile::Verdict::Ok)
        verdict = PrgFile::CheckHeader(buffer, loaded, header);
    if (verdict != PrgFile::Verdict::Ok) {
        std::fprintf(stderr, "qxdsp: %s ist ungültig: %s\n", args[0].c_str(), PrgFile::VerdictText(verdict));
        return kInvalid;
    }
    for (const std::string& line : PrgFile::HeaderLines(buffer, header))
        std::printf("%s\n", line.c_str());
    return kOk;
}

int Constants()
{
    const struct {
        const char* name;
        std::uint16_t value;
    } constants[] = {
        {"HeaderMask0", QXProtocol::HeaderMask[0]},
        {"HeaderMask1", QXProtocol::HeaderMask[1]},
        {"HeaderMask2", QXProtocol::HeaderMask[2]},
        {"HeaderMask3", QXProtocol::HeaderMask[3]},
        {"KeyAddend", QXProtocol::KeyAddend},
        {"PolyMask", QXProtocol::PolyMask},
        {"PolySeed", QXProtocol::PolySeed},
        {"RestartCode", QXProtocol::RestartCode},
        {"FlashWriteCode", QXProtocol::FlashWriteCode},
    };
    // Four digits at least, padded with zeros: a value of 5 prints as 0x0005.
    for (const auto& c : constants)
        std::printf("%s=0x%04X\n", c.name, c.value);
    return kOk;
}

} // namespace

static int Run(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return Usage("kein Befehl");
    const std::string command = args[0];
    // The command is taken off, so Pack and Info find their first own argument at index 0.
    args.erase(args.begin());
    if (command == "--help" || command == "-h") {
        std::printf("%s", kUsageText);
        return kOk;
    }
    if (command == "--version") {
        std::printf("qxdsp %s\n", QX_VERSION);
        return kOk;
    }
    if (command == "pack")
        return Pack(args);
    if (command == "info")
        return Info(args);
    if (command == "constants")
        return args.empty() ? Constants() : Usage("constants nimmt keine Argumente");
    return Usage("unbekannter Befehl " + command);
}

// A listing that did not reach its reader (a full disk, a closed output) is no success.
int main(int argc, char** argv)
{
    const int code = Run(argc, argv);
    // Output to a file or pipe may sit in the buffer until here, so a full disk can first show in
    // fflush. ferror also catches a write that failed earlier, when the last flush has nothing
    // left to do.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return code;
    std::fprintf(stderr, "qxdsp: die Ausgabe kann nicht geschrieben werden\n");
    // An error code the command already gave is kept; only a success turns into kInvalid.
    return code == kOk ? kInvalid : code;
}
