/*
 * Plays the host's side of the link over the port's data, status and control registers. Exchange
 * sends a three-word frame and takes the answer: sending is paced by the device's acknowledge
 * (status bit 0x40), receiving by the host's own pulses on control bit 0. Command and PrgCode add
 * the retries and the pulses between them, while PrimaryBoot passes whole bytes over the data
 * register. Waits are limited by the virtual clock, which the polling itself advances.
 */
#include "TestHost.h"

#include "protocol/QXProtocol.h"

namespace qxtest {

namespace {
constexpr std::int64_t kHandshakeUs = 300'000;
constexpr int kAttempts = 10;
} // namespace

std::vector<std::uint16_t> TestHost::FrameWords(std::uint8_t command, std::uint16_t value)
{
    const std::uint8_t bytes[3] = {command, static_cast<std::uint8_t>(value & 0xFF),
                                   static_cast<std::uint8_t>(value >> 8)};
    // The command sits above the start mark in the first word; the check value covers the command
    // and the value's two bytes, low byte first, but not the mark.
    return {static_cast<std::uint16_t>(QXProtocol::kStartMark | command << 8), value,
            QXProtocol::CalcCRC(bytes, 3)};
}

bool TestHost::WaitAck(bool high, std::int64_t limitUs)
{
    const std::int64_t start = port_.Clock().NowUs();
    for (;;) {
        if (((Status() & 0x40) != 0) == high)
            return true;
        if (port_.Clock().NowUs() - start > limitUs)
            return false;
    }
}

bool TestHost::Present()
{
    Data(0xFF);
    // The level itself says nothing, only a change does, so the first reading is the reference for
    // up to 100 pulses.
    const std::uint8_t first = Status() & 0x40;
    for (int i = 0; i < 100; ++i) {
        Pulses(1);
        if ((Status() & 0x40) != first)
            return true;
    }
    return false;
}

void TestHost::Pulses(int count)
{
    for (int i = 0; i < count; ++i) {
        ClockLow();
        Delay();
        ClockHigh();
        Delay();
    }
}

void TestHost::SendWords(const std::vector<std::uint16_t>& words)
{
    Data(0xFF);
    SendBits(words);
    ClockHigh();
}

bool TestHost::SendBits(const std::vector<std::uint16_t>& words)
{
    if (!WaitAck(false, kHandshakeUs) || !WaitAck(true, kHandshakeUs))
        return false;
    for (std::uint16_t w : words) {
        for (int bit = 0; bit < 16; ++bit, w >>= 1) {
            if (!WaitAck(false, kHandshakeUs))
                return false;
            // Bits go lowest first and inverted: for the value 5 control bit 0 becomes 0, 1, 0. It
            // changes only while acknowledge is low; the return to high ends the bit.
            SetControl(static_cast<std::uint8_t>((Control() & 0xFE) | (~w & 1u)));
            if (!WaitAck(true, kHandshakeUs))
                return false;
        }
    }
    return true;
}

bool TestHost::ReceiveWords(std::uint16_t* words, int count, std::int64_t timeoutUs)
{
    Data(0xFF);
    if (!WaitAck(false, timeoutUs))
        return false;
    for (int i = 0; i < count; ++i) {
        std::uint16_t w = 0;
        for (int bit = 0; bit < 16; ++bit) {
            ClockLow();
            Delay();
            // A set status bit means 0. Each new bit enters at the top, so after 16 shifts the
            // first one received is bit 0.
            w = static_cast<std::uint16_t>((w >> 1) | ((Status() & 0x40) ? 0 : 0x8000));
            ClockHigh();
            Delay();
        }
        words[i] = w;
    }
    return true;
}

TestHost::Reply TestHost::Exchange(std::uint8_t command, std::uint16_t value, int dataWords,
                                   std::int64_t timeoutUs)
{
    SendWords(FrameWords(command, value));
    // Room for three data words and the check word, so dataWords must not exceed 3.
    std::uint16_t words[4] = {};
    Reply reply;
    if (!ReceiveWords(words, dataWords + 1, timeoutUs))
        return reply;
    std::uint8_t bytes[8];
    for (int i = 0; i <= dataWords; ++i) {
        bytes[2 * i] = static_cast<std::uint8_t>(words[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(words[i] >> 8);
    }
    // Running the check over the data together with its own check word gives 0 for an undamaged
    // answer.
    const bool ok = QXProtocol::CalcCRC(bytes, static_cast<std::size_t>(2 * (dataWords + 1))) == 0;
    reply.outcome = ok ? Outcome::Ok : Outcome::BadCheck;
    for (int i = 0; i < dataWords; ++i)
        reply.words[static_cast<std::size_t>(i)] = words[i];
    return reply;
}

std::optional<std::uint16_t> TestHost::Command(std::uint8_t command, std::uint16_t value)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const Reply r = Exchange(command, value);
        if (r.outcome == Outcome::Ok)
            return r.words[0];
        if (r.outcome == Outcome::Missing)
            Pulses(33);
    }
    return std::nullopt;
}

std::optional<std::uint16_t> TestHost::PrgCode(std::uint16_t word, std::uint16_t poly, int code, int maxcnt,
                                               std::int64_t timeoutUs)
{
    // The first try is not counted as a retry: maxcnt 3 allows four attempts.
    for (int attempt = 0; attempt <= maxcnt; ++attempt) {
        const auto command = static_cast<std::uint8_t>(code * 16 + QXProtocol::kPrgCode);
        const Reply r = Exchange(command, static_cast<std::uint16_t>(word ^ poly), 1, timeoutUs);
        if (r.outcome == Outcome::Ok)
            return r.words[0];
        Pulses(129);
        // The changed code stays for all further attempts; after a wrong check the frame goes out
        // again with the code it had.
        if (r.outcome == Outcome::Missing)
            code = QXProtocol::kPrgRepeat;
    }
    return std::nullopt;
}

void TestHost::Neutral()
{
    SetControl(2);
    Data(0xFF);
    SetControl(8);
}

int TestHost::PrimaryBoot(const std::vector<std::uint8_t>& bytes)
{
    if (Status() & 0x80)
        return 150;
    Data(0xFF);
    Delay();
    SetControl(6);
    Delay();
    SetControl(2);
    Delay();
    if (!WaitAck(true, kHandshakeUs))
        return 151;
    SetControl(3);
    bool ok = true;
    for (const std::uint8_t b : bytes) {
        ok = WaitAck(false, kHandshakeUs);
        if (!ok)
            break;
        SetControl(2);
        ok = WaitAck(true, kHandshakeUs);
        if (!ok)
            break;
        // The byte goes out inverted, 0x01 as 0xFE, and must be on the data lines before control
        // bit 0 is set again.
        Data(static_cast<std::uint8_t>(b ^ 0xFF));
        SetControl(3);
    }
    // The last byte still needs its acknowledge; after an earlier failure this wait is skipped.
    ok = ok && WaitAck(false, kHandshakeUs);
    Neutral();
    return ok ? 0 : 151;
}

} // namespace qxtest
