#pragma once

#include <cstdint>

namespace sim {

// The signal a Quietrix measures at its microphone inputs and what its processing makes of
// it, as reported by the live-value answer. The input is a function of time (a slowly
// drifting background with speech-like phrases of syllables on top), so two devices on the
// same clock agree; GALA and VOX keep a little state because they smooth and hold over time.
class LiveValues {
public:
    struct Sample {
        std::uint16_t level = 0;
        std::uint16_t gala = 0;
        std::uint16_t flags = 0;
    };

    static constexpr std::uint16_t kMultiFuncClosed = 0x0001;
    static constexpr std::uint16_t kVoice = 0x0080;
    static constexpr std::uint16_t kVoxOn = 0x0400;

    // voxWord: VOX threshold (bits 0-1, 3 = off), VOX hold time (bits 2-3), GALA boost
    // (bits 4-5). galaWord: GALA speed (bits 2-3) and coupling (bits 4-5).
    Sample Measure(std::int64_t nowUs, std::uint8_t voxWord, std::uint8_t galaWord, bool multiFuncClosed);

private:
    std::uint16_t Gala(std::int64_t nowUs, double ambient, std::uint8_t voxWord, std::uint8_t galaWord);
    bool Vox(std::int64_t nowUs, std::uint16_t level, std::uint8_t voxWord);

    bool galaStarted_ = false;
    std::int64_t galaUs_ = 0;
    double gala_ = 0.0;
    bool everAbove_ = false;
    std::int64_t lastAboveUs_ = 0;
};

} // namespace sim
