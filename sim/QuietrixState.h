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
    std::uint8_t Register(int poti, int reg) const
    {
        return registers[static_cast<std::size_t>(poti * 4 + reg)];
    }

    // A device as it leaves the factory: the default parameter set, a serial number and
    // the factory program.
    static QuietrixState Factory();
    // A device whose non-volatile memory is gone: every data register reads erased (0xFF)
    // and the flash holds no program. The module stays what it is.
    static QuietrixState LostMemory();
};

// 16-bit sum of words, as the device and the program file use it.
std::uint16_t WordSum(const std::vector<std::uint16_t>& words, std::size_t count);

enum class LoadResult {
    Loaded,
    Missing,    // no file yet (or no file named): a new device
    Damaged,    // a regular file that is no complete, well-formed state, or far too large
    Unreadable, // no regular file (a FIFO, a device, a folder), or no permission to read
};

// Reads a state file; state is changed only when it was Loaded. Never waits on a FIFO.
LoadResult LoadState(const std::string& path, QuietrixState& state);

// Writes the state atomically (synced temporary file, then rename), creating folders as
// needed, and only where a regular file or nothing stands. False when it was not written.
bool SaveState(const std::string& path, const QuietrixState& state);

// The text of a load that did not give the device its memory back; empty for Loaded and
// Missing.
std::string LoadProblemText(LoadResult result, const std::string& path);

} // namespace sim
