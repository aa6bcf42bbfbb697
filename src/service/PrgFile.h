#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The DSP program file: a masked header with texts, the scrambled code and an end word
// (docs/dsp-format.md). This part knows no window and no Qt, so the program, the qxdsp tool
// and the fuzz target share it. The masks and the key stream come from protocol/QXProtocol.h,
// which the simulated device uses as well.
//
// Byte layout (header words little-endian, each XOR its HeaderMask):
//   0 GesLen   2 PrgSumme   4 GerType   6 OffsetP
//   8 version [13]  21 date [17]  38 company [33]  71/151/231 remark 1-3 [80]  311 remark 4
//   OffsetP: GesLen code words big-endian, XOR the key stream; then the end word, plain.
namespace PrgFile {

inline constexpr std::size_t kBufferSize = 16386;
inline constexpr std::size_t kBlockSize = 128;
inline constexpr std::size_t kMaxBlocks = 128;
// The fixed header: four words, the texts up to and including the length byte of remark 4.
inline constexpr std::size_t kHeaderSize = 312;
// Where qxdsp puts the code: behind remark 4 given a full field like the other three.
inline constexpr std::size_t kPackedOffset = 391;

inline constexpr std::size_t kPosVersion = 8;
inline constexpr std::size_t kPosDate = 21;
inline constexpr std::size_t kPosCompany = 38;
inline constexpr std::size_t kPosRemark[4] = {71, 151, 231, 311};
// Characters each text field holds (its width less the length byte); remark 4 as packed.
inline constexpr std::size_t kMaxVersion = 12;
inline constexpr std::size_t kMaxDate = 16;
inline constexpr std::size_t kMaxCompany = 32;
inline constexpr std::size_t kMaxRemark = 79;

using Buffer = std::array<std::uint8_t, kBufferSize>;

// Why a file is refused; Ok when it may be transferred.
enum class Verdict {
    Ok,
    Unreadable,       // cannot be opened or read
    NotAFile,         // a folder, a device, a FIFO ...
    TooLarge,         // more than 128 whole blocks
    TooShort,         // whole blocks too short for the fixed header
    CodeBeyondBuffer, // OffsetP + 2 * GesLen + 2 past the buffer
    CodeBeyondFile,   // code and end word past the whole blocks read
    LengthBeyondFile, // the code word the device type takes OrgLen from lies past them
    NoCode,           // GesLen 0
    ChecksumDiffers,
};

// A German sentence for a refusal, as qxdsp prints it; marked for translation in the
// context "PrgFile".
const char* VerdictText(Verdict verdict);

// The decoded header words and the length word taken from the code.
struct Header {
    std::uint16_t GesLen = 0;
    std::uint16_t PrgSumme = 0;
    std::uint16_t GerType = 0;
    std::uint16_t OffsetP = 0;
    std::uint16_t OrgLen = 0;
};

// Reads the file's whole 128-byte blocks into the buffer, which is cleared first, so nothing
// of an earlier file survives. Never blocks on a FIFO, never reads more than 128 blocks.
Verdict LoadBlocks(const std::string& path, Buffer& buffer, std::size_t& loaded);

// Unmasks the header, checks that code and end word lie within what was loaded, removes the
// scrambling of the code, takes OrgLen and checks the sum. The header words are set as far
// as the check got.
Verdict CheckHeader(Buffer& buffer, std::size_t loaded, Header& header);

// Removes (or, being an XOR, applies) the key stream of the code words at offset.
void DescramblePrgCode(Buffer& buffer, std::uint16_t offset, std::uint16_t words, std::uint16_t prgSumme);

// The 16-bit sum of `words` big-endian words from offset.
std::uint16_t CodeSum(const Buffer& buffer, std::size_t offset, std::size_t words);

// A header text at pos as UTF-8: its length byte as stored (up to 255), each byte one
// ISO 8859-1 character.
std::string ByteStringToString(const Buffer& buffer, std::size_t pos);

// One line of the header as shown: a German label, padded so that the values form a column
// (marked for translation in the context "PrgFile"; an indent or empty label is none), and
// the value, UTF-8.
struct HeaderLine {
    const char* label;
    std::string value;
};

// The 14 lines the transfer window shows for a checked file.
std::vector<HeaderLine> HeaderFields(const Buffer& buffer, const Header& header);

// The same lines in German, label and value joined, as qxdsp prints them.
std::vector<std::string> HeaderLines(const Buffer& buffer, const Header& header);

// The path in upper case (a to z only) cut after the first ".DSP"; empty without one.
std::string PrgFileName(const std::string& path);

// The file behind an upper-cased path on a file system that tells case apart: each name is
// matched in its folder ignoring the case of a to z (an exact match first). Gives the path
// unchanged where some part is not found.
std::string FindIgnoringCase(const std::string& upperPath);

// The file to open for a name the user chose: that very name when it exists (a folder on the
// way need only be entered, not listed); only otherwise the name found ignoring case.
std::string ChosenFile(const std::string& path);

// What qxdsp packs. Texts are ISO 8859-1 bytes.
struct Description {
    std::uint16_t GerType = 2;
    std::string version;
    std::string date;
    std::string company;
    std::string remark[4];
};

// A complete file: header, code at kPackedOffset, end word 0, zero bytes to a whole block.
// Empty when the code is empty, too long for the buffer, or a text is too long.
std::vector<std::uint8_t> Pack(const std::vector<std::uint16_t>& code, const Description& description);

// The most code words a packed file holds.
inline constexpr std::size_t kMaxPackedWords = (kMaxBlocks * kBlockSize - kPackedOffset - 2) / 2;

} // namespace PrgFile
