#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Fixed values of the Quietrix wire protocol and program-file format. The device firmware,
// the program-file packer and this program must agree on them, so they live in one place.
namespace QXProtocol {

inline constexpr std::uint8_t kStartMark = 0x99;
inline constexpr std::uint16_t kCrcInit = 1234; // 0x04D2
inline constexpr std::uint16_t kCrcPoly = 0xC003;

// Frame types (bits 0-2 of the command byte).
inline constexpr std::uint8_t kReadWCR = 0;
inline constexpr std::uint8_t kWriteWCR = 1;
inline constexpr std::uint8_t kReadReg = 2;
inline constexpr std::uint8_t kWriteReg = 3;
inline constexpr std::uint8_t kWriteXFR = 4;
inline constexpr std::uint8_t kLiveValues = 5;
inline constexpr std::uint8_t kFunction = 6;
inline constexpr std::uint8_t kPrgCode = 7;
inline constexpr std::uint8_t kVariantFlag = 0x08;
inline constexpr std::uint16_t kReadWCRValue = 450;

// The data register (potentiometer, register) that holds each of the five status words.
struct RegisterPlace {
    std::uint8_t poti;
    std::uint8_t reg;
};
inline constexpr std::array<RegisterPlace, 5> kStatusRegisters = {{{3, 1}, {0, 2}, {0, 3}, {1, 1}, {2, 2}}};
// The serial number, seven bits in each of two data registers of potentiometer 1.
inline constexpr RegisterPlace kSerialLow = {1, 2};
inline constexpr RegisterPlace kSerialHigh = {1, 3};
inline constexpr int kSerialBits = 7;
inline constexpr int kSerialMask = (1 << kSerialBits) - 1;
inline constexpr int kMaxSerial = (1 << (2 * kSerialBits)) - 1; // 16383

// The serial number of its two registers' words, and each register's part of a serial number
// (0..kMaxSerial).
constexpr int SerialOf(std::int32_t low, std::int32_t high)
{
    return (low & kSerialMask) | ((high & kSerialMask) << kSerialBits);
}
constexpr std::uint16_t SerialLowPart(int serial)
{
    return static_cast<std::uint16_t>(serial & kSerialMask);
}
constexpr std::uint16_t SerialHighPart(int serial)
{
    return static_cast<std::uint16_t>(serial >> kSerialBits);
}

// Function codes (bits 4-7 of a type 6 command byte); the value word is the argument.
inline constexpr std::uint8_t kFnVersion = 0; // high byte module, low byte program
inline constexpr std::uint8_t kFnMemoryTest = 1;
inline constexpr std::uint8_t kFnFlashChecksum = 2; // 0 while the flash is intact
inline constexpr std::uint8_t kFnProgramLength = 3;
inline constexpr std::uint8_t kFnCompareFlashTemp = 4;    // byte block at the value
inline constexpr std::uint8_t kFnCompareFlashProgram = 5; // word block at the value
inline constexpr std::uint8_t kFnReadFlash = 6;           // two bytes from the byte address
inline constexpr std::uint8_t kFnReadProgram = 7;         // one word of program memory

// Program-code frame command codes (bits 4-7 of a type 7 command byte).
inline constexpr std::uint8_t kPrgRestart = 0;
inline constexpr std::uint8_t kPrgFlashWrite = 1;
inline constexpr std::uint8_t kPrgCompare = 2;
inline constexpr std::uint8_t kPrgFirstWord = 3;
inline constexpr std::uint8_t kPrgNextWord = 4;
inline constexpr std::uint8_t kPrgFlashAfterBoot = 5;
inline constexpr std::uint8_t kPrgRepeat = 6;

// Key stream and command words of the program transfer.
inline constexpr std::uint16_t PolySeed = 0xACE1;
inline constexpr std::uint16_t PolyMask = 0xB400;
inline constexpr std::uint16_t KeyAddend = 0x5A3C;
inline constexpr std::uint16_t HeaderMask[4] = {0x3C5A, 0x7E81, 0x1F2E, 0x6D93};
inline constexpr std::uint16_t RestartCode = 0x5AA5;
inline constexpr std::uint16_t FlashWriteCode = 0xF1A5;

// One step of the key-stream register.
constexpr std::uint16_t NextPoly(std::uint16_t x)
{
    const bool out = (x & 1u) != 0;
    x = static_cast<std::uint16_t>(x >> 1);
    return out ? static_cast<std::uint16_t>(x ^ PolyMask) : x;
}

// Reflected CRC-16 (x^16 + x^15 + x^14 + x + 1) as both ends compute it.
constexpr std::uint16_t CalcCRC(const std::uint8_t* data, std::size_t count, std::uint16_t init = kCrcInit,
                                std::uint16_t poly = kCrcPoly)
{
    std::uint16_t reg = init;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t byte = data[i];
        for (int bit = 0; bit < 8; ++bit) {
            const bool differs = ((byte ^ reg) & 1u) != 0;
            reg = static_cast<std::uint16_t>(reg >> 1);
            if (differs)
                reg = static_cast<std::uint16_t>(reg ^ poly);
            byte = static_cast<std::uint8_t>(byte >> 1);
        }
    }
    return reg;
}

} // namespace QXProtocol
