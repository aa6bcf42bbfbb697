/*
 * Reads, checks and builds program files, which hold a masked header, length-prefixed texts and
 * scrambled code. LoadBlocks fills the buffer, CheckHeader unmasks the header, tests the ranges,
 * descrambles the code in place and compares its sum; the description can then be listed with
 * HeaderFields or HeaderLines. Pack goes the opposite way and must keep to the same masks, byte
 * orders and key sequence. The remaining functions find a file whose name differs in case from the
 * one given.
 */
#include "service/PrgFile.h"

#include "protocol/QXProtocol.h"
#include "protocol/TranslationMarker.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace PrgFile {

namespace {

// The most LoadBlocks can deliver; CheckHeader cuts a larger count down to it.
constexpr std::size_t kMaxLoaded = kMaxBlocks * kBlockSize;

// Header words are stored low byte first, unlike the code words: bytes 34 12 give 0x1234 before
// the mask is taken off. The caller must have made sure that the header was loaded.
std::uint16_t HeaderWord(const Buffer& buffer, int k)
{
    const auto pos = static_cast<std::size_t>(2 * k);
    const auto stored = static_cast<std::uint16_t>(buffer[pos] | buffer[pos + 1] << 8);
    return static_cast<std::uint16_t>(stored ^ QXProtocol::HeaderMask[k]);
}

// Code words have their high byte first: bytes 12 34 give 0x1234. Both bytes must lie inside the
// buffer, which the callers check.
std::uint16_t BigEndianAt(const Buffer& buffer, std::size_t pos)
{
    return static_cast<std::uint16_t>(buffer[pos] << 8 | buffer[pos + 1]);
}

// The byte position of the code word OrgLen is taken from: word 1 on type 2, word 5 on
// type 3; none on other types.
std::optional<std::size_t> OrgLenPos(const Header& header)
{
    const std::size_t base = header.OffsetP;
    switch (header.GerType) {
    case 2: return base + 2;
    case 3: return base + 10;
    default: return std::nullopt;
    }
}

// Latin-1 to UTF-8: a byte from 0x80 up becomes two. For 0xE4 (ä) the top two bits give 0xC3 and
// the lower six give 0xA4.
void AppendLatin1(std::string& out, std::uint8_t byte)
{
    if (byte < 0x80) {
        out += static_cast<char>(byte);
    } else {
        out += static_cast<char>(0xC0 | byte >> 6);
        out += static_cast<char>(0x80 | (byte & 0x3F));
    }
}

// Changes ASCII letters only, whatever the locale. The bytes of a UTF-8 umlaut stay as they are,
// and so does the length.
std::string ToUpper(std::string text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// The entry of folder whose name upper-cases to `upper`; an exact match wins.
std::string MatchInFolder(const std::string& folder, const std::string& upper)
{
    DIR* dir = opendir(folder.empty() ? "/" : folder.c_str());
    if (!dir)
        return {};
    std::vector<std::string> found;
    while (const dirent* entry = readdir(dir)) {
        // Copied, since the next readdir() may overwrite the entry.
        const std::string name = entry->d_name;
        if (name == upper) {
            // Drops the variants collected so far, so the exact name is the only candidate left.
            found.assign(1, name);
            break;
        }
        if (ToUpper(name) == upper)
            found.push_back(name);
    }
    closedir(dir);
    if (found.empty())
        return {};
    // Several names differing only in case: take one the same way every time.
    return *std::min_element(found.begin(), found.end());
}

} // namespace

// Returns the source text, only marked for translation; translating it is left to the caller. The
// switch has no default, so a compiler can warn about a verdict without a text.
const char* VerdictText(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Ok: return QT_TRANSLATE_NOOP("PrgFile", "gültig");
    case Verdict::Unreadable: return QT_TRANSLATE_NOOP("PrgFile", "Datei nicht lesbar");
    case Verdict::NotAFile: return QT_TRANSLATE_NOOP("PrgFile", "keine gewöhnliche Datei");
    case Verdict::TooLarge: return QT_TRANSLATE_NOOP("PrgFile", "mehr als 128 Blöcke zu 128 Bytes");
    case Verdict::TooShort: return QT_TRANSLATE_NOOP("PrgFile", "zu kurz für den Kopf");
    case Verdict::CodeBeyondBuffer:
        return QT_TRANSLATE_NOOP("PrgFile", "Code und Endewort reichen über den Programmpuffer hinaus");
    case Verdict::CodeBeyondFile:
        return QT_TRANSLATE_NOOP("PrgFile", "Code und Endewort reichen über das Dateiende hinaus");
    case Verdict::LengthBeyondFile:
        return QT_TRANSLATE_NOOP("PrgFile", "das Längenwort des Codes liegt hinter dem Dateiende");
    case Verdict::NoCode: return QT_TRANSLATE_NOOP("PrgFile", "Gesamtlänge 0");
    case Verdict::ChecksumDiffers: return QT_TRANSLATE_NOOP("PrgFile", "Prüfsumme stimmt nicht");
    }
    return "";
}

Verdict LoadBlocks(const std::string& path, Buffer& buffer, std::size_t& loaded)
{
    // Bytes behind the loaded part read as 0 and not as remains of an earlier file.
    buffer.fill(0);
    loaded = 0;
    // Non-blocking, so that a FIFO cannot hang the program in open().
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Verdict::Unreadable;
    struct stat info {};
    Verdict verdict = Verdict::Ok;
    // Asks the open descriptor and not the path, so the file that is measured is the one that is
    // read.
    if (fstat(fd, &info) != 0) {
        verdict = Verdict::Unreadable;
    } else if (!S_ISREG(info.st_mode)) {
        verdict = Verdict::NotAFile;
    } else if (static_cast<std::uint64_t>(info.st_size) / kBlockSize > kMaxBlocks) {
        verdict = Verdict::TooLarge;
    } else {
        // Whole blocks only: with blocks of 128 bytes, a file of 300 bytes yields 256. The limit
        // above keeps this within kMaxLoaded.
        const std::size_t wanted = static_cast<std::size_t>(info.st_size) / kBlockSize * kBlockSize;
        while (loaded < wanted) {
            const ssize_t n = read(fd, buffer.data() + loaded, wanted - loaded);
            // A signal interrupted the read before any data came; it is simply tried again.
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            loaded += static_cast<std::size_t>(n);
        }
        // A file that shrank while being read is not the file that was measured.
        if (loaded != wanted)
            verdict = Verdict::Unreadable;
    }
    close(fd);
    return verdict;
}

// Changes the buffer: the code is descrambled in place, so a second call on the same buffer would
// scramble it again. All range checks come before that step, and a verdict they return leaves the
// buffer as loaded. The header is filled from the first word on, except for TooShort, which leaves
// it untouched.
Verdict CheckHeader(Buffer& buffer, std::size_t loaded, Header& header)
{
    loaded = std::min(loaded, kMaxLoaded);
    if (loaded < kHeaderSize)
        return Verdict::TooShort;
    header.GesLen = HeaderWord(buffer, 0);
    header.PrgSumme = HeaderWord(buffer, 1);
    header.GerType = HeaderWord(buffer, 2);
    header.OffsetP = HeaderWord(buffer, 3);
    header.OrgLen = 0;
    if (header.GesLen == 0)
        return Verdict::NoCode;
    // The offset counts bytes and the length counts words; the last 2 is the end word. Offset 512
    // with 100 words ends at 512 + 200 + 2 = 714. In std::size_t the largest header values cannot
    // wrap round.
    const std::size_t end = std::size_t{header.OffsetP} + 2 * std::size_t{header.GesLen} + 2;
    if (end > kBufferSize)
        return Verdict::CodeBeyondBuffer;
    if (end > loaded)
        return Verdict::CodeBeyondFile;
    // A short code with its offset near the end leaves the length word past what was read,
    // perhaps past the buffer.
    const std::optional<std::size_t> orgLenPos = OrgLenPos(header);
    // With type 3, offset 1014 and one word of code, the end is 1018 and fits into 1024 loaded
    // bytes, but the length word would take bytes 1024 and 1025.
    if (orgLenPos && *orgLenPos + 2 > loaded)
        return Verdict::LengthBeyondFile;
    DescramblePrgCode(buffer, header.OffsetP, header.GesLen, header.PrgSumme);
    // Read after descrambling, because the word lies in the code area. It comes before the sum is
    // compared, so the header is complete even when the checksum differs.
    header.OrgLen = orgLenPos ? BigEndianAt(buffer, *orgLenPos) : 0;
    if (CodeSum(buffer, header.OffsetP, header.GesLen) != header.PrgSumme)
        return Verdict::ChecksumDiffers;
    return Verdict::Ok;
}

void DescramblePrgCode(Buffer& buffer, std::uint16_t offset, std::uint16_t words, std::uint16_t prgSumme)
{
    // The key starts from the checksum in the header, modulo 65536, and moves on once per word.
    // XOR undoes itself, so this is the same sequence that Pack scrambles with.
    auto key = static_cast<std::uint16_t>(prgSumme + QXProtocol::KeyAddend);
    // A word whose first byte would lie past position 16384 stays as loaded.
    for (std::size_t p = 0; p < 2 * std::size_t{words} && offset + p <= kBufferSize - 2; p += 2) {
        // The high half of the key belongs to the first byte, as code words are stored high byte
        // first.
        buffer[offset + p] ^= static_cast<std::uint8_t>(key >> 8);
        buffer[offset + p + 1] ^= static_cast<std::uint8_t>(key & 0xFF);
        key = QXProtocol::NextPoly(key);
    }
}

std::uint16_t CodeSum(const Buffer& buffer, std::size_t offset, std::size_t words)
{
    // Adds modulo 65536: 0xFFFF and 0x0002 give 0x0001. A word that does not lie wholly inside the
    // buffer is left out.
    std::uint16_t sum = 0;
    for (std::size_t i = 0; i < words && offset + 2 * i + 1 < kBufferSize; ++i)
        sum = static_cast<std::uint16_t>(sum + BigEndianAt(buffer, offset + 2 * i));
    return sum;
}

std::string ByteStringToString(const Buffer& buffer, std::size_t pos)
{
    std::string text;
    if (pos >= kBufferSize)
        return text;
    // The first byte holds the length and the text follows without a terminator. The length is cut
    // to the room left: three bytes before the buffer's end, a length of 200 gives two characters.
    const std::size_t length = std::min<std::size_t>(buffer[pos], kBufferSize - pos - 1);
    for (std::size_t i = 0; i < length; ++i)
        AppendLatin1(text, buffer[pos + 1 + i]);
    return text;
}

// The numbers come from the header and the texts from the buffer, so both must belong to the same
// file. Label and value stay apart so that a caller can translate the label alone.
std::vector<HeaderLine> HeaderFields(const Buffer& buffer, const Header& header)
{
    // Blanks in place of a label set the further remark lines under the first one.
    const char* const indent = "                  ";
    return {
        {QT_TRANSLATE_NOOP("PrgFile", "Programmbeschreibung: "), ""},
        {"", ""},
        {QT_TRANSLATE_NOOP("PrgFile", "Gesamtlänge     : "), std::to_string(header.GesLen)},
        {QT_TRANSLATE_NOOP("PrgFile", "Code+Endemarker : "), std::to_string(header.OrgLen)},
        {QT_TRANSLATE_NOOP("PrgFile", "Prüfsumme       : "), std::to_string(header.PrgSumme)},
        {QT_TRANSLATE_NOOP("PrgFile", "GerätIdentnummer: "), std::to_string(header.GerType)},
        {QT_TRANSLATE_NOOP("PrgFile", "ProgrammOffset  : "), std::to_string(header.OffsetP)},
        {QT_TRANSLATE_NOOP("PrgFile", "Programmversion : "), ByteStringToString(buffer, kPosVersion)},
        {QT_TRANSLATE_NOOP("PrgFile", "Erstellungsdatum: "), ByteStringToString(buffer, kPosDate)},
        {QT_TRANSLATE_NOOP("PrgFile", "Firma           : "), ByteStringToString(buffer, kPosCompany)},
        {QT_TRANSLATE_NOOP("PrgFile", "Kurzbemerkung   : "), ByteStringToString(buffer, kPosRemark[0])},
        {indent, ByteStringToString(buffer, kPosRemark[1])},
        {indent, ByteStringToString(buffer, kPosRemark[2])},
        {indent, ByteStringToString(buffer, kPosRemark[3])},
    };
}

std::vector<std::string> HeaderLines(const Buffer& buffer, const Header& header)
{
    std::vector<std::string> lines;
    for (const HeaderLine& field : HeaderFields(buffer, header))
        lines.push_back(field.label + field.value);
    return lines;
}

std::string PrgFileName(const std::string& path)
{
    const std::string upper = ToUpper(path);
    // Cuts after the first ".DSP" and drops what follows: "prog.dsp.bak" gives "PROG.DSP". Without
    // one the result is empty. The name comes back in upper case, the form FindIgnoringCase
    // expects.
    const std::size_t at = upper.find(".DSP");
    return at == std::string::npos ? std::string() : upper.substr(0, at + 4);
}

// Resolves the path one part at a time, each in the folder found so far: "/DATA/PROG.DSP" becomes
// "/data/Prog.dsp" if those are the names on disk. A part with small letters matches only a name
// spelled exactly like it.
std::string FindIgnoringCase(const std::string& upperPath)
{
    std::string resolved;
    std::size_t start = 0;
    if (!upperPath.empty() && upperPath[0] == '/') {
        start = 1;
    }
    while (start <= upperPath.size()) {
        std::size_t stop = upperPath.find('/', start);
        if (stop == std::string::npos)
            stop = upperPath.size();
        const std::string part = upperPath.substr(start, stop - start);
        // Doubled or trailing slashes give empty parts, which are skipped.
        if (!part.empty()) {
            // While nothing is resolved yet, start is above 0 only for an absolute path; a
            // relative one begins in the current folder.
            const std::string folder = resolved.empty() ? (start > 0 ? "/" : ".") : resolved;
            const std::string name = (part == "." || part == "..") ? part : MatchInFolder(folder, part);
            // One part without a match gives up the whole search and returns the input, not a
            // half-resolved path.
            if (name.empty())
                return upperPath;
            resolved = (resolved.empty() ? (start > 0 ? "/" : "") : resolved + "/") + name;
        }
        start = stop + 1;
    }
    return resolved.empty() ? upperPath : resolved;
}

std::string ChosenFile(const std::string& path)
{
    struct stat info {};
    // A path that exists as spelled is taken as it is; the search by upper case is only for the
    // others. If that finds nothing either, the upper-case path is returned.
    if (stat(path.c_str(), &info) == 0)
        return path;
    return FindIgnoringCase(ToUpper(path));
}

std::vector<std::uint8_t> Pack(const std::vector<std::uint16_t>& code, const Description& d)
{
    // The limits count bytes and keep each text inside its field. A text that is too long, empty
    // code or too much code gives an empty result instead of a shortened file.
    const bool textsFit = d.version.size() <= kMaxVersion && d.date.size() <= kMaxDate &&
                          d.company.size() <= kMaxCompany &&
                          std::all_of(std::begin(d.remark), std::end(d.remark),
                                      [](const std::string& r) { return r.size() <= kMaxRemark; });
    if (code.empty() || code.size() > kMaxPackedWords || !textsFit)
        return {};

    // Summed over the plain code, as CheckHeader compares it after descrambling. It is also the
    // start of the key.
    std::uint16_t sum = 0;
    for (std::uint16_t w : code)
        sum = static_cast<std::uint16_t>(sum + w);
    const std::uint16_t words[4] = {static_cast<std::uint16_t>(code.size()), sum, d.GerType,
                                    static_cast<std::uint16_t>(kPackedOffset)};

    const std::size_t used = kPackedOffset + 2 * code.size() + 2;
    // Rounded up to whole blocks, because LoadBlocks drops an incomplete one and the end of the
    // code with it. With blocks of 128 bytes, 714 used bytes make a file of 768.
    std::vector<std::uint8_t> file((used + kBlockSize - 1) / kBlockSize * kBlockSize, 0);
    for (int k = 0; k < 4; ++k) {
        const auto masked = static_cast<std::uint16_t>(words[k] ^ QXProtocol::HeaderMask[k]);
        // Low byte first, as HeaderWord reads it back.
        file[static_cast<std::size_t>(2 * k)] = static_cast<std::uint8_t>(masked & 0xFF);
        file[static_cast<std::size_t>(2 * k + 1)] = static_cast<std::uint8_t>(masked >> 8);
    }
    auto putText = [&file](std::size_t pos, const std::string& text) {
        // The bytes are stored as given, and ByteStringToString reads each one as a Latin-1
        // character, so an umlaut in UTF-8 would come back as two characters.
        file[pos] = static_cast<std::uint8_t>(text.size());
        std::copy(text.begin(), text.end(), file.begin() + static_cast<std::ptrdiff_t>(pos + 1));
    };
    putText(kPosVersion, d.version);
    putText(kPosDate, d.date);
    putText(kPosCompany, d.company);
    for (int i = 0; i < 4; ++i)
        putText(kPosRemark[i], d.remark[i]);

    auto key = static_cast<std::uint16_t>(sum + QXProtocol::KeyAddend);
    for (std::size_t i = 0; i < code.size(); ++i) {
        // Whole words are combined with the key and then stored high byte first, which matches the
        // bytewise XOR in DescramblePrgCode.
        const auto scrambled = static_cast<std::uint16_t>(code[i] ^ key);
        file[kPackedOffset + 2 * i] = static_cast<std::uint8_t>(scrambled >> 8);
        file[kPackedOffset + 2 * i + 1] = static_cast<std::uint8_t>(scrambled & 0xFF);
        key = QXProtocol::NextPoly(key);
    }
    // The end word stays 0: the transfer's sum covers it, so anything else fails there.
    return file;
}

} // namespace PrgFile
