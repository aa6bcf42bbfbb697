#include "sim/LiveValues.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sim {

namespace {

constexpr double kFullScale = 32767.0;
constexpr std::int64_t kPhraseUs = 1'500'000;
constexpr std::int64_t kSyllableUs = 180'000;
constexpr std::int64_t kJitterUs = 10'000;

constexpr double kBoost[4] = {0.0, 0.5, 0.75, 1.0}; // 0, +6, +12, +20 dB
constexpr double kCoupling[4] = {0.5, 0.75, 1.0, 1.25};
constexpr double kSpeedSeconds[4] = {4.0, 2.0, 1.0, 0.5}; // slow .. fast+
constexpr double kVoxThreshold[3] = {14000.0, 8000.0, 4000.0};
constexpr std::int64_t kVoxHoldUs[4] = {330'000, 1'100'000, 3'300'000, 11'000'000};

std::uint64_t Hash(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::uint64_t Slot(std::int64_t nowUs, std::int64_t length)
{
    return static_cast<std::uint64_t>(std::max<std::int64_t>(nowUs, 0) / length);
}

double Wave(std::int64_t nowUs, double periodSeconds, double phase)
{
    return std::sin(2.0 * std::numbers::pi * static_cast<double>(nowUs) / (periodSeconds * 1e6) + phase);
}

// Background noise: two slow drifts, 300 .. 3300.
double Ambient(std::int64_t nowUs)
{
    return 1800.0 + 900.0 * Wave(nowUs, 17.0, 0.0) + 600.0 * Wave(nowUs, 5.3, 1.0);
}

struct Speech {
    double amplitude = 0.0;
    bool voiced = false;
};

// Phrases of 1.5 s, about half of them spoken; a spoken phrase is a row of syllables with
// a rising and falling envelope and now and then a gap.
Speech SpeechAt(std::int64_t nowUs)
{
    const bool talking = Hash(Slot(nowUs, kPhraseUs) ^ 0xA5A5) % 100 < 55;
    const std::uint64_t syllable = Slot(nowUs, kSyllableUs);
    const bool sounding = Hash(syllable * 3 + 1) % 100 < 80;
    if (!talking || !sounding)
        return {};
    const double phase = static_cast<double>(std::max<std::int64_t>(nowUs, 0) % kSyllableUs) / kSyllableUs;
    const double envelope = std::sin(std::numbers::pi * phase);
    const double peak = 5000.0 + static_cast<double>(Hash(syllable) % 22000);
    return {peak * envelope, envelope > 0.3};
}

} // namespace

LiveValues::Sample LiveValues::Measure(std::int64_t nowUs, std::uint8_t voxWord, std::uint8_t galaWord,
                                       bool multiFuncClosed)
{
    const double ambient = Ambient(nowUs);
    const Speech speech = SpeechAt(nowUs);
    const double jitter = static_cast<double>(Hash(Slot(nowUs, kJitterUs)) % 601) - 300.0;
    const double level = std::clamp(ambient + speech.amplitude + jitter, 0.0, kFullScale);

    Sample s;
    s.level = static_cast<std::uint16_t>(level);
    s.gala = Gala(nowUs, ambient, voxWord, galaWord);
    if (Vox(nowUs, s.level, voxWord))
        s.flags |= kVoxOn;
    if (speech.voiced)
        s.flags |= kVoice;
    if (multiFuncClosed)
        s.flags |= kMultiFuncClosed;
    return s;
}

// GALA raises the output with the background noise, up to the chosen boost, and follows it
// at the chosen speed.
std::uint16_t LiveValues::Gala(std::int64_t nowUs, double ambient, std::uint8_t voxWord,
                               std::uint8_t galaWord)
{
    const double noise = std::clamp(kCoupling[(galaWord >> 4) & 3] * (ambient - 300.0) / 3000.0, 0.0, 1.0);
    const double target = kFullScale * kBoost[(voxWord >> 4) & 3] * noise;
    if (!galaStarted_) {
        gala_ = target;
        galaStarted_ = true;
    } else if (nowUs > galaUs_) {
        const double dt = static_cast<double>(nowUs - galaUs_) / 1e6;
        gala_ += (target - gala_) * (1.0 - std::exp(-dt / kSpeedSeconds[(galaWord >> 2) & 3]));
    }
    galaUs_ = nowUs;
    return static_cast<std::uint16_t>(std::clamp(gala_, 0.0, kFullScale));
}

// The VOX output switches on above the threshold and stays on for the hold time after the
// level last exceeded it.
bool LiveValues::Vox(std::int64_t nowUs, std::uint16_t level, std::uint8_t voxWord)
{
    const int threshold = voxWord & 3;
    if (threshold == 3)
        return false;
    if (static_cast<double>(level) > kVoxThreshold[threshold]) {
        everAbove_ = true;
        lastAboveUs_ = nowUs;
    }
    return everAbove_ && nowUs - lastAboveUs_ <= kVoxHoldUs[(voxWord >> 2) & 3];
}

} // namespace sim
