#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sim {

// A simulated Quietrix as it presents itself on the three registers of a PC parallel port.
// The host side reads and writes registers; the model answers exactly on the lines a real
// device drives (acknowledge = status bit 6, busy = status bit 7) and reacts to the host's
// lines (strobe = control bit 0, init = control bit 2, select-in = control bit 3, data lines).
// It knows no base address: register 0 is data, 1 status, 2 control.
//
// Time: the model asks nowUs() whenever it needs the time (live values, slow commands).
// The model never waits: every access returns at once, so a host can never hang on it.
// QuietrixImpl.h tells how the device drives its lines.
class Quietrix {
public:
    // One command frame the device accepted (check value correct).
    struct Frame {
        std::uint8_t command = 0;
        std::uint16_t value = 0;
    };

    Quietrix(std::function<std::int64_t()> nowUs, std::string stateFile = {});
    ~Quietrix();
    Quietrix(const Quietrix&) = delete;
    Quietrix& operator=(const Quietrix&) = delete;

    // Register access from the host.
    std::uint8_t ReadRegister(int reg);
    void WriteRegister(int reg, std::uint8_t value);

    // Non-volatile state. A fresh device holds the default parameter set.
    std::uint8_t Wiper(int poti) const;
    void SetWiper(int poti, std::uint8_t value);
    std::uint8_t DataRegister(int poti, int reg) const;
    void SetDataRegister(int poti, int reg, std::uint8_t value);
    std::uint16_t VersionWord() const; // low byte program, high byte module
    int SerialNumber() const;
    void SetSerialNumber(int serial);
    const std::vector<std::uint16_t>& FlashProgram() const;

    // Live values. By default they move on their own; a test may pin them.
    void PinLiveValues(std::uint16_t level, std::uint16_t gala, std::uint16_t flags);
    void UnpinLiveValues();

    // Fault injection.
    void DamageNextAnswers(int count);        // answers with a wrong check word
    void DropNextFrames(int count);           // frames received but never answered
    void SetStuckWiper(int poti, bool stuck); // the wiper keeps its old position
    void SetFailingStore(bool failing);       // permanent store (WriteXFR) stores nothing, answers 0xFF
    void SetNoVoltage(bool off);              // busy line set, no line reacts; on again = power-up
    // Faults of the program transfer.
    enum class RestartFault {
        None,
        Silent,  // after the restart the lines react but no frame is answered
        Dead,    // after the restart no line reacts until the next power-up
        Refused, // the restart command is answered, but the old program keeps running
    };
    void RefuseNextCompare();              // the next checksum comparison reports a difference
    void FaultNextCompare();               // the next comparison answers status 11 (faulty), nothing kept
    void ShortenNextFlashWrite(int words); // the next flash write stores this many words fewer
    void SetRestartFault(RestartFault fault);
    // How the device numbers the program it runs in its version word's low byte. Nothing
    // ties that number to the program file; a host must take whatever the device reports.
    enum class ProgramNumbering {
        FirstWord, // the low byte of the running program's first code word (the default)
        Fixed,     // always `number`, whatever program runs
        Counter,   // `number`, plus one for every program written to the flash since
    };
    void SetProgramNumbering(ProgramNumbering numbering, std::uint8_t number = 0);

    // Handshake time base, as the device's firmware keeps it (0 switches a limit off, the
    // default): acknowledge keeps each level for at least ackHoldUs, however fast the host
    // reads; a frame not complete frameLimitUs after its start mark is dropped unanswered.
    void SetHandshakeTiming(std::int64_t ackHoldUs, std::int64_t frameLimitUs);
    // The next count register writes store, and answer with, the value XOR xorMask (a
    // register that does not take what was written).
    void AlterNextRegisterWrites(int count, std::uint8_t xorMask);
    // Likewise the next write of data register (poti, reg) alone; writes of others store what
    // was written.
    void AlterNextWriteOf(int poti, int reg, std::uint8_t xorMask);
    // Answers to register reads, register writes and permanent stores carry bit 15 set.
    void SetAnswerTopBit(bool on);

    // One line of text for every frame the device receives, every answer it gives and every
    // fault it plays, for the host's log at its most verbose level. No hook, no text.
    using LogHook = std::function<void(const std::string& line)>;
    // `wanted`, when given, tells whether the hook reads lines right now; the device formats
    // none while it does not.
    void SetLogHook(LogHook hook, std::function<bool()> wanted = {});

    // Observation for tests.
    // Frames with a correct check value, dropped ones included (the most recent 65536).
    const std::vector<Frame>& AcceptedFrames() const;
    void ClearAcceptedFrames();
    int ResyncCount() const; // times clock pulses made the receiver start over
    // Every complete frame the device received, damaged ones included, with the device's
    // time when its last bit came (the most recent 65536).
    struct ReceivedFrame {
        std::uint8_t command = 0;
        std::uint16_t value = 0;
        bool intact = false;
        std::int64_t atUs = 0;
    };
    const std::vector<ReceivedFrame>& ReceivedFrames() const;
    void ClearReceivedFrames();
    int PartialFramesDropped() const;                   // frames dropped by the frame time limit
    const std::vector<std::uint8_t>& BootBytes() const; // bytes of the last primary boot

    // What a device would show its user: a state file that could not be read back or not be
    // written. Warnings from before the hook is set are told when it is set.
    void SetWarningHook(LogHook hook);

    // Writes the non-volatile state to the state file (done automatically on every change);
    // false when it could not be written. A change that cannot be kept is not taken: the
    // register keeps its old value and the write's answer shows it.
    bool Save();

private:
    struct Impl;
    Impl* d;
};

// Where the simulated device keeps its non-volatile state when nothing else is said:
// $QX_SIM_STATE, else $XDG_STATE_HOME/qxtool/quietrix-sim.state (~/.local/state/...).
std::string DefaultStateFile();

} // namespace sim
