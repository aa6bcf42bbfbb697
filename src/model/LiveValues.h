#pragma once

#include <cstdint>

namespace qxmodel {

// The three words of the live-value poll as the displays show them, for the window and the
// command line alike.
struct LiveValues {
    static constexpr int kLevelDivisor = 31; // input level word -> millivolts
    static constexpr int kGalaDivisor = 328; // GALA word -> percent
    static constexpr std::uint16_t kVoxOn = 0x400;
    static constexpr std::uint16_t kVoice = 0x80;

    int levelMv = 0;
    int galaPercent = 0;
    bool vox = false;
    bool vokal = false;

    static constexpr LiveValues FromWords(std::uint16_t level, std::uint16_t gala, std::uint16_t flags)
    {
        return {level / kLevelDivisor, gala / kGalaDivisor, (flags & kVoxOn) != 0, (flags & kVoice) != 0};
    }
};

} // namespace qxmodel
