#include "sim/QuietrixImpl.h"

#include <cstdio>

namespace sim {

namespace {

constexpr std::uint16_t kMemoryTestGood = 32768;
constexpr std::uint16_t kCompareBlock = 32;
constexpr std::uint8_t kErasedByte = 0xFF;

// Byte i of a program held as words, high byte first; erased beyond its end.
std::uint8_t ByteAt(const std::vector<std::uint16_t>& words, std::size_t i)
{
    if (i / 2 >= words.size())
        return kErasedByte;
    const std::uint16_t w = words[i / 2];
    return static_cast<std::uint8_t>(i % 2 == 0 ? w >> 8 : w & 0xFF);
}

std::uint16_t WordAt(const std::vector<std::uint16_t>& words, std::size_t i)
{
    return i < words.size() ? words[i] : 0xFFFF;
}

} // namespace

void Quietrix::Impl::Execute(std::uint8_t command, std::uint16_t value)
{
    const auto fields = QXProtocol::SplitCommand(command);
    const auto type = fields.type;
    const auto poti = static_cast<int>(fields.poti);
    const auto reg = static_cast<int>(fields.reg);
    const auto code = static_cast<int>(fields.code);
    auto& wiper = wipers[fields.poti];

    // Anything but a program frame ends a program transfer; its buffer stays for compares.
    if (type != QXProtocol::kPrgCode) {
        transferOpen = false;
        phase = Phase::None;
    }

    switch (type) {
    case QXProtocol::kReadWCR: Answer({wiper}); break;
    case QXProtocol::kWriteWCR:
        if (!stuck[static_cast<std::size_t>(poti)])
            wiper = value & 0x3F;
        else
            Log("fault stuckwiper: wiper %d keeps %u", poti, unsigned{wiper});
        Answer({wiper});
        break;
    case QXProtocol::kReadReg: Answer({RegisterAnswer(nv.Register(poti, reg))}); break;
    case QXProtocol::kWriteReg:
        StoreRegister(poti, reg, WrittenValue(poti, reg, static_cast<std::uint8_t>(value & 0xFF)));
        Answer({RegisterAnswer(nv.Register(poti, reg))});
        break;
    case QXProtocol::kWriteXFR:
        // A failing store does not take the value; its read-back shows the erased cell.
        if (failingStore) {
            Log("fault failstore: potentiometer %d stores nothing", poti);
            Answer({kErasedByte});
        } else {
            StoreRegister(poti, reg, wiper);
            Answer({RegisterAnswer(nv.Register(poti, reg))});
        }
        break;
    case QXProtocol::kLiveValues: {
        const bool closed = fields.variant == 0;
        const auto s = pinned ? LiveValues::Sample{pinnedValues[0], pinnedValues[1], pinnedValues[2]}
                              : live.Measure(nowUs(), nv.Register(0, 3), nv.Register(1, 1), closed);
        Answer({s.level, s.gala, s.flags});
        break;
    }
    case QXProtocol::kFunction: Answer({Function(code, value)}); break;
    default: ProgramFrame(code, value); break;
    }
}

void Quietrix::Impl::StoreRegister(int poti, int reg, std::uint8_t value)
{
    auto& cell = nv.Register(poti, reg);
    if (cell == value)
        return;
    const std::uint8_t old = cell;
    cell = value;
    if (!Persist())
        cell = old;
}

std::uint16_t Quietrix::Impl::Function(int code, std::uint16_t value) const
{
    switch (code) {
    case QXProtocol::kFnVersion: return static_cast<std::uint16_t>(nv.moduleVersion << 8 | ProgramVersion());
    case QXProtocol::kFnMemoryTest: return kMemoryTestGood;
    case QXProtocol::kFnFlashChecksum: // 0 while the flash still holds what was written
        return static_cast<std::uint16_t>(WordSum(nv.flash, nv.flash.size()) - nv.flashSum);
    case QXProtocol::kFnProgramLength: return static_cast<std::uint16_t>(nv.flash.size());
    case QXProtocol::kFnCompareFlashTemp: return CompareFlashTemp(value);
    case QXProtocol::kFnCompareFlashProgram: return CompareFlashProgram(value);
    case QXProtocol::kFnReadFlash:
        return static_cast<std::uint16_t>(ByteAt(nv.flash, value) << 8 | ByteAt(nv.flash, value + 1u));
    case QXProtocol::kFnReadProgram: return value < program.size() ? program[value] : 0;
    default: return 0;
    }
}

// Compares the block of 32 bytes from byteAddress within the flash program. 0 when equal,
// else the distance from the first difference to the end of the block, so that the block's
// end address minus the answer is where the memories part.
std::uint16_t Quietrix::Impl::CompareFlashTemp(std::uint16_t byteAddress) const
{
    const std::size_t end = 2 * nv.flash.size();
    for (std::size_t i = byteAddress; i < std::size_t{byteAddress} + kCompareBlock && i < end; ++i) {
        if (ByteAt(nv.flash, i) != ByteAt(temp, i))
            return static_cast<std::uint16_t>(byteAddress + kCompareBlock - i);
    }
    return 0;
}

// The same for the block of 32 words from wordAddress, flash against program memory.
std::uint16_t Quietrix::Impl::CompareFlashProgram(std::uint16_t wordAddress) const
{
    for (std::size_t i = wordAddress; i < std::size_t{wordAddress} + kCompareBlock && i < nv.flash.size();
         ++i) {
        if (WordAt(nv.flash, i) != WordAt(program, i))
            return static_cast<std::uint16_t>(wordAddress + kCompareBlock - i);
    }
    return 0;
}

bool Quietrix::Impl::Persist()
{
    if (stateFile.empty())
        return true; // a device without a state file keeps its memory only while it runs
    // The damaged file may still be worth reading by hand: it is kept beside the new one.
    if (keepDamagedFile) {
        keepDamagedFile = false;
        std::rename(stateFile.c_str(), (stateFile + ".beschaedigt").c_str());
    }
    if (SaveState(stateFile, nv))
        return true;
    Warn("Der Zustand des simulierten Quietrix kann nicht in " + stateFile +
         " gespeichert werden: der Speicher nimmt die Änderung nicht an.");
    return false;
}

void Quietrix::Impl::Warn(const std::string& text)
{
    Log("%s", text.c_str());
    if (warn)
        warn(text);
    else
        pendingWarnings.push_back(text);
}

} // namespace sim
