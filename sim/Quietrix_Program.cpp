#include "sim/QuietrixImpl.h"

#include <algorithm>
#include <utility>

namespace sim {

namespace {

constexpr std::uint16_t kCompareEqual = 0x4000;
constexpr std::uint16_t kCompareDiffers = 0x8000;
constexpr std::uint16_t kCompareFaulty = 0xC000;
constexpr std::uint16_t kCountMask = 0x3FFF;

// Programming the flash takes its time; the host allows 4 s for the answer.
std::int64_t FlashTimeUs(std::size_t words)
{
    return words == 0 ? 0 : 100'000 + 100 * static_cast<std::int64_t>(words);
}

} // namespace

// Program frames carry the transfer of a new DSP program. Code words travel XOR-ed with a
// key stream both ends advance per word; the device answers each with the word as it
// decoded it. A frame may reach the device twice: when the host rejects an answer it gives
// 128 pulses and sends the frame again, so the device takes back what the frame did; when
// an answer is missing altogether the host repeats with code 6, which continues where the
// transfer stands.
void Quietrix::Impl::ProgramFrame(int code, std::uint16_t value)
{
    if (code == QXProtocol::kPrgRepeat)
        code = RepeatedCode(value);
    if (code == QXProtocol::kPrgFirstWord) {
        temp.clear();
        key = QXProtocol::PolySeed;
        transferOpen = true;
    }
    rollback = {temp.size(), key, phase, transferOpen, compareOk};
    rollbackArmed = true;

    switch (code) {
    case QXProtocol::kPrgFirstWord:
    case QXProtocol::kPrgNextWord: Answer({TakeWord(value)}); break;
    case QXProtocol::kPrgCompare: Answer({CompareSum(value)}); break;
    case QXProtocol::kPrgFlashWrite: {
        const std::uint16_t words = WriteFlash(value);
        Answer({static_cast<std::uint16_t>(2 * words)}, FlashTimeUs(words));
        break;
    }
    case QXProtocol::kPrgRestart:
        Answer({value});
        restartAfterAnswer = value == QXProtocol::RestartCode;
        break;
    case QXProtocol::kPrgFlashAfterBoot: {
        const std::uint16_t words = FlashUpload(value);
        Answer({words}, FlashTimeUs(words));
        break;
    }
    default: Answer({0}); break;
    }
}

// What a repeated frame stands for, judged from where the transfer is: after a compare it
// is the flash write, after a flash write the restart; while words come in it is the next
// word, unless it carries the sum of the words so far (the compare); with no transfer it
// starts one, or writes an uploaded boot program to flash.
int Quietrix::Impl::RepeatedCode(std::uint16_t value) const
{
    switch (phase) {
    case Phase::Compared: return QXProtocol::kPrgFlashWrite;
    case Phase::Flashed: return QXProtocol::kPrgRestart;
    case Phase::Words:
        return value == WordSum(temp, temp.size()) ? QXProtocol::kPrgCompare : QXProtocol::kPrgNextWord;
    case Phase::None: break;
    }
    if (transferOpen)
        return QXProtocol::kPrgNextWord;
    return upload.empty() ? QXProtocol::kPrgFirstWord : QXProtocol::kPrgFlashAfterBoot;
}

std::uint16_t Quietrix::Impl::TakeWord(std::uint16_t value)
{
    const auto word = static_cast<std::uint16_t>(value ^ key);
    if (temp.size() < kMaxTempWords)
        temp.push_back(word);
    key = QXProtocol::NextPoly(key);
    transferOpen = true;
    phase = Phase::Words;
    compareOk = false;
    return word;
}

// The host's sum covers every word it sent, the end word included; the count leaves the
// end word out.
std::uint16_t Quietrix::Impl::CompareSum(std::uint16_t hostSum)
{
    const bool haveWords = phase == Phase::Words || phase == Phase::Compared;
    phase = Phase::Compared;
    compareOk = haveWords && !temp.empty() && WordSum(temp, temp.size()) == hostSum && !refuseCompare &&
                !faultyCompare;
    refuseCompare = false;
    const bool faulty = std::exchange(faultyCompare, false);
    if (!haveWords || temp.empty())
        return kCompareDiffers;
    const auto count = static_cast<std::uint16_t>((temp.size() - 1) & kCountMask);
    if (faulty)
        return static_cast<std::uint16_t>(kCompareFaulty | count);
    return static_cast<std::uint16_t>((compareOk ? kCompareEqual : kCompareDiffers) | count);
}

// Only a transfer whose sums agreed goes into the flash; returns the code words written.
std::uint16_t Quietrix::Impl::WriteFlash(std::uint16_t bytes)
{
    phase = Phase::Flashed;
    if (!compareOk || temp.empty())
        return 0;
    std::size_t words = std::min({std::size_t{bytes} / 2, temp.size() - 1, QuietrixState::kMaxFlashWords});
    words -= std::min(words, static_cast<std::size_t>(shortenFlash));
    shortenFlash = 0;
    return StoreFlash(temp, words);
}

std::uint16_t Quietrix::Impl::FlashUpload(std::uint16_t value)
{
    phase = Phase::Flashed;
    if (value != QXProtocol::FlashWriteCode || upload.empty())
        return 0;
    return StoreFlash(upload, std::min(upload.size(), QuietrixState::kMaxFlashWords));
}

// A flash that cannot be kept is not written: the old program stays and nothing counts as
// written.
std::uint16_t Quietrix::Impl::StoreFlash(const std::vector<std::uint16_t>& words, std::size_t count)
{
    std::vector<std::uint16_t> oldFlash = nv.flash;
    const std::uint16_t oldSum = nv.flashSum;
    nv.flash.assign(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(count));
    nv.flashSum = WordSum(nv.flash, nv.flash.size());
    if (Persist()) {
        if (numbering == Quietrix::ProgramNumbering::Counter)
            ++programNumber;
        return static_cast<std::uint16_t>(count);
    }
    nv.flash = std::move(oldFlash);
    nv.flashSum = oldSum;
    return 0;
}

void Quietrix::Impl::TakeBack()
{
    temp.resize(std::min(temp.size(), rollback.tempWords));
    key = rollback.key;
    phase = rollback.phase;
    transferOpen = rollback.transferOpen;
    compareOk = rollback.compareOk;
    rollbackArmed = false;
}

// The processor starts again from flash: the loader copies the flash program into program
// memory and into the transfer buffer.
void Quietrix::Impl::Restart()
{
    program = nv.flash;
    temp = nv.flash;
    upload.clear();
    key = QXProtocol::PolySeed;
    phase = Phase::None;
    transferOpen = false;
    compareOk = false;
    rollbackArmed = false;
}

// By default the running program carries its version in the low byte of its first code word.
std::uint8_t Quietrix::Impl::ProgramVersion() const
{
    if (numbering != Quietrix::ProgramNumbering::FirstWord)
        return programNumber;
    return program.empty() ? 0 : static_cast<std::uint8_t>(program[0] & 0xFF);
}

} // namespace sim
