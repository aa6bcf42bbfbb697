#pragma once

#include "SimPort.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace qxtest {

// Command bytes: frame type with potentiometer and register, or with a command code.
constexpr std::uint8_t RegCommand(int type, int poti, int reg = 0)
{
    return static_cast<std::uint8_t>(poti * 64 + reg * 16 + type);
}
constexpr std::uint8_t CodeCommand(int type, int code)
{
    return static_cast<std::uint8_t>(code * 16 + type);
}

// A minimal host for the simulated device: the line procedures and exchanges of the link,
// written out plainly so that the device is tested against the host's behaviour and not
// against the link's code. Delays advance the port's virtual clock.
class TestHost {
public:
    enum class Outcome { Ok, Missing, BadCheck };
    struct Reply {
        Outcome outcome = Outcome::Missing;
        std::array<std::uint16_t, 3> words{};
    };

    explicit TestHost(SimPort& port, std::uint16_t base = 0x378)
        : port_(port)
        , base_(base)
    {
    }

    bool Present();
    void Pulses(int count);
    std::uint8_t Status() { return port_.Inp32(base_ + 1); }

    void SendWords(const std::vector<std::uint16_t>& words);
    bool ReceiveWords(std::uint16_t* words, int count, std::int64_t timeoutUs);

    // One attempt: send the frame, take the answer of dataWords words and check it.
    Reply Exchange(std::uint8_t command, std::uint16_t value, int dataWords = 1,
                   std::int64_t timeoutUs = 100'000);
    // The standard exchange: up to 10 attempts, 33 pulses after a missing answer.
    std::optional<std::uint16_t> Command(std::uint8_t command, std::uint16_t value);
    // One program-code frame with its retries: 129 pulses after any failure, code 6 after a
    // missing answer.
    std::optional<std::uint16_t> PrgCode(std::uint16_t word, std::uint16_t poly, int code, int maxcnt,
                                         std::int64_t timeoutUs = 100'000);
    // The byte-parallel upload: 0 done, 150 no operating voltage, 151 no reaction.
    int PrimaryBoot(const std::vector<std::uint8_t>& bytes);

    static std::vector<std::uint16_t> FrameWords(std::uint8_t command, std::uint16_t value);

private:
    void Data(std::uint8_t v) { port_.Out32(base_, v); }
    std::uint8_t Control() { return port_.Inp32(base_ + 2); }
    void SetControl(std::uint8_t v) { port_.Out32(base_ + 2, v); }
    void Delay() { port_.Clock().Advance(101'000); }
    void ClockLow() { SetControl(Control() | 9); }
    void ClockHigh() { SetControl(Control() & 0xFE); }
    void Neutral();
    bool SendBits(const std::vector<std::uint16_t>& words);
    bool WaitAck(bool high, std::int64_t limitUs);

    SimPort& port_;
    std::uint16_t base_;
};

} // namespace qxtest
