#pragma once

#include <array>
#include <cstdint>

// The fields of the command byte, the second byte of a command frame's first word:
//
//   7 6 | 5 4 | 3 | 2 1 0
//   poti| reg | v | type        types 0-5: potentiometer, register, live-values variant
//   code      |   | type        types 6, 7: function or program-code command
//
// A field table rather than shifts at each use, so every reader takes the same bits.
namespace QXProtocol {

struct BitField {
    std::uint8_t shift;
    std::uint8_t width;

    constexpr unsigned Of(std::uint8_t byte) const { return (byte >> shift) & ((1u << width) - 1u); }
};

inline constexpr BitField kTypeField = {0, 3};
inline constexpr BitField kVariantField = {3, 1};
inline constexpr BitField kRegisterField = {4, 2};
inline constexpr BitField kPotiField = {6, 2};
inline constexpr BitField kCodeField = {4, 4};

// A command byte taken apart; every field is read, whichever the type uses.
struct CommandFields {
    unsigned type = 0;
    unsigned variant = 0;
    unsigned reg = 0;
    unsigned poti = 0;
    unsigned code = 0;
};

constexpr CommandFields SplitCommand(std::uint8_t byte)
{
    return {kTypeField.Of(byte), kVariantField.Of(byte), kRegisterField.Of(byte), kPotiField.Of(byte),
            kCodeField.Of(byte)};
}

} // namespace QXProtocol
