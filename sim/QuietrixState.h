#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// What a Quietrix keeps through power-off: the data registers of its four digital
// potentiometers, its module version and the DSP program in flash with the sum that was
// written together with it (so a damaged flash shows in the device's own checksum).
struct QuietrixState {
    static constexpr std::size_t kMaxFlashWords = 4096;

    std::array<std::uint8_t, 16> registers{}; // index poti * 4 + reg
    std::uint8_t moduleVersion = 0;
    std::vector<std::uint16_t> flash;
    std::uint16_t flashSum = 0;

    std::uint8_t& Register(int poti, int reg) { return registers[static_cast<std::size_t>(poti * 4 + reg)]; }
    std::uint8_t Register(int poti, int reg) const { return registers[static_cast<std::size_t>(poti * 4 + reg)]; }

    // A device as it leaves the factory: the default parameter set, a serial number and
    // the factory program.
    static QuietrixState Factory();
};

// 16-bit sum of words, as the device and the program file use it.
std::uint16_t WordSum(const std::vector<std::uint16_t>& words, std::size_t count);

// Reads a state file. False (and state untouched) when the file is missing or not a
// complete, well-formed state.
bool LoadState(const std::string& path, QuietrixState& state);

// Writes the state atomically (temporary file, then rename), creating folders as needed.
bool SaveState(const std::string& path, const QuietrixState& state);

} // namespace sim
