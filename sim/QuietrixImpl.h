#pragma once

#include "protocol/CommandByte.h"
#include "protocol/QXProtocol.h"
#include "sim/LiveValues.h"
#include "sim/Quietrix.h"
#include "sim/QuietrixState.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sim {

// Inner working of the simulated Quietrix, spread over Quietrix_Lines.cpp (the wire),
// Quietrix_Commands.cpp (frames of types 0 to 6) and Quietrix_Program.cpp (program
// transfer, restart, boot loader program).
//
// The wire, as the device's firmware drives it:
// - Receiving: the device clocks reception. Every read of the status register steps its
//   bit clock: acknowledge toggles, and when it rises the device takes the strobe pin's
//   level (the complement of control bit 0) as the next bit, least significant first. It
//   hunts for a word whose low byte is the start mark (an idle line gives only 1 bits, which
//   never form it), takes two more words and checks the frame.
// - Answering: acknowledge goes low once the answer is ready (at once, or after the time a
//   slow command needs); each strobe falling edge at the pin (control bit 0 going 0 -> 1)
//   puts the next answer bit on acknowledge, a 1 as low. Releasing strobe after the last
//   bit returns to Receiving.
// - Silent: a frame with a wrong check value, or one a fault swallows, gets no answer;
//   acknowledge stays high until the host resynchronises.
// - Resynchronisation: 32 strobe pulses with no bit received or clocked out in between
//   drop a partial frame, a silent state or a pending answer. 128 such pulses right after
//   an answer to a program frame mean the host rejected it (see Quietrix_Program.cpp).
// - Boot: the init line (control bit 2) resets the processor into its boot loader, which
//   takes bytes in a handshake on strobe; select-in (control bit 3) starts the program.
struct Quietrix::Impl {
    enum class Mode { Receiving, Answering, Silent, Boot };
    // Where a program transfer stands; says what a repeated frame (code 6) continues with.
    enum class Phase { None, Words, Compared, Flashed };

    // What a program frame changed, so that a rejected answer can be taken back.
    struct Rollback {
        std::size_t tempWords = 0;
        std::uint16_t key = 0;
        Phase phase = Phase::None;
        bool transferOpen = false;
        bool compareOk = false;
    };

    static constexpr int kResyncPulses = 32;
    static constexpr int kRejectPulses = 128;
    static constexpr std::size_t kMaxTempWords = 8193;
    static constexpr std::size_t kMaxFrames = 1u << 16;
    // After a restart command the processor starts again from flash: for this long no line
    // reacts and no frame is taken. The host waits 4 s before it asks for the new version.
    static constexpr std::int64_t kRestartUs = 1'500'000;

    Impl(std::function<std::int64_t()> now, std::string file);

    // Quietrix_Lines.cpp
    std::uint8_t ReadStatus();
    void WriteControl(std::uint8_t value);
    void OnStrobeRise();
    void OnStrobeFall();
    void LatchBit(bool bit);
    void FrameComplete();
    void Answer(std::initializer_list<std::uint16_t> words, std::int64_t delayUs = 0);
    bool AnswerReady();
    void FinishAnswer();
    void CountIdlePulse();
    void Resync();
    void ResetReceiver();
    void BootStrobe(bool rise);
    void LeaveBootLoader();
    void PowerUp();
    bool Starting();
    void RestartFromCommand();

    // Quietrix_Commands.cpp
    void Execute(std::uint8_t command, std::uint16_t value);
    void StoreRegister(int poti, int reg, std::uint8_t value);
    std::uint16_t Function(int code, std::uint16_t value) const;
    std::uint16_t CompareFlashTemp(std::uint16_t byteAddress) const;
    std::uint16_t CompareFlashProgram(std::uint16_t wordAddress) const;
    // Writes the state file; false (with a warning) when the state could not be kept.
    bool Persist();
    void Warn(const std::string& text);

    // Quietrix_Program.cpp
    void ProgramFrame(int code, std::uint16_t value);
    int RepeatedCode(std::uint16_t value) const;
    std::uint16_t TakeWord(std::uint16_t value);
    std::uint16_t CompareSum(std::uint16_t hostSum);
    std::uint16_t WriteFlash(std::uint16_t bytes);
    std::uint16_t FlashUpload(std::uint16_t value);
    std::uint16_t StoreFlash(const std::vector<std::uint16_t>& words, std::size_t count);
    void TakeBack();
    void Restart();
    std::uint8_t ProgramVersion() const;

    // Quietrix_Faults.cpp: the log hook's line, formatted only when a hook is set and reads.
    template <class... Args> void Log(const char* format, Args... args) const
    {
        if (!log || (logWanted && !logWanted()))
            return;
        if constexpr (sizeof...(Args) == 0) {
            log(format);
        } else {
            char line[160];
            std::snprintf(line, sizeof line, format, args...);
            log(line);
        }
    }

    std::function<std::int64_t()> nowUs;
    std::function<void(const std::string&)> log;
    std::function<bool()> logWanted;
    std::function<void(const std::string&)> warn;
    std::vector<std::string> pendingWarnings; // told once a warning hook is set
    std::string stateFile;
    bool keepDamagedFile = false; // the damaged state file is moved aside before the next save
    QuietrixState nv;

    // Lines.
    std::uint8_t data = 0xFF;
    std::uint8_t control = 0;
    Mode mode = Mode::Receiving;
    bool ackHigh = true;
    int idlePulses = 0;

    // Receiver.
    std::uint16_t hunt = 0xFFFF;
    bool inFrame = false;
    std::uint16_t shift = 0;
    int shiftBits = 0;
    std::array<std::uint16_t, 3> frame{};
    int frameWords = 0;

    // Answer.
    std::array<std::uint16_t, 4> answer{};
    int answerBits = 0;
    int answerPos = 0;
    std::int64_t readyAtUs = 0; // 0: ready
    bool restartAfterAnswer = false;

    // Boot loader.
    bool bootArmed = false;
    std::vector<std::uint8_t> bootBytes;

    // Volatile device state.
    std::array<std::uint8_t, 4> wipers{};
    std::vector<std::uint16_t> program; // program memory: what runs
    std::vector<std::uint16_t> temp;    // transfer buffer
    std::vector<std::uint16_t> upload;  // code of the last complete boot upload
    std::uint16_t key = QXProtocol::PolySeed;
    Phase phase = Phase::None;
    bool transferOpen = false;
    bool compareOk = false;
    Rollback rollback;
    bool rollbackArmed = false;
    LiveValues live;

    // Test controls and observation.
    bool pinned = false;
    std::array<std::uint16_t, 3> pinnedValues{};
    int damageAnswers = 0;
    int dropFrames = 0;
    std::array<bool, 4> stuck{};
    bool failingStore = false;
    bool noVoltage = false;
    bool refuseCompare = false;
    bool faultyCompare = false;
    int shortenFlash = 0;
    Quietrix::RestartFault restartFault = Quietrix::RestartFault::None;
    Quietrix::ProgramNumbering numbering = Quietrix::ProgramNumbering::FirstWord;
    std::uint8_t programNumber = 0;   // the fixed number, or the counter's
    std::int64_t startingUntilUs = 0; // 0: running
    bool dead = false;                // no line reacts until the next power-up
    bool silent = false;              // frames go unanswered until the next power-up
    std::vector<Frame> accepted;
    int resyncs = 0;

    // Handshake time base and the faults and log of Quietrix_Faults.cpp.
    std::int64_t ackHoldUs = 0;
    std::int64_t frameLimitUs = 0;
    std::int64_t ackChangedAtUs = 0;
    std::int64_t frameStartUs = 0;
    int partialDrops = 0;
    int alterWrites = 0;
    std::uint8_t alterMask = 0;
    std::optional<std::pair<int, int>> alterPlace; // the one register whose next write is altered
    std::uint8_t alterPlaceMask = 0;
    bool answerTopBit = false;
    std::vector<ReceivedFrame> received;

    // Quietrix_Faults.cpp
    bool AckMayChange();
    void CheckFrameTime();
    void LogFrame(std::uint8_t command, std::uint16_t value, bool intact);
    std::uint8_t WrittenValue(int poti, int reg, std::uint8_t value);
    std::uint16_t RegisterAnswer(std::uint8_t value) const;
};

} // namespace sim
