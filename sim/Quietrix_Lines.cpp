#include "sim/QuietrixImpl.h"

#include "protocol/PortLines.h"

#include <algorithm>

namespace sim {

namespace {

constexpr std::uint8_t kStatusIdle = 0x3F; // lines the device does not drive read high
using PortLines::kAck;
using PortLines::kBusy;
using PortLines::kInit;
using PortLines::kSelectIn;
using PortLines::kStrobe;
constexpr std::size_t kMaxBootBytes = 32768;

} // namespace

std::uint8_t Quietrix::Impl::ReadStatus()
{
    if (noVoltage)
        return kStatusIdle | kAck | kBusy;
    if (Starting())
        return kStatusIdle | kAck;
    switch (mode) {
    case Mode::Receiving:
        if (!AckMayChange())
            break;
        ackHigh = !ackHigh;
        if (ackHigh) {
            // This read sees the rising edge; should the bit complete a frame, the
            // answer shows from the next read on.
            LatchBit(PortLines::ControlPinHigh(control, kStrobe));
            return kStatusIdle | kAck;
        }
        break;
    case Mode::Answering:
        if (answerPos == 0)
            ackHigh = !AnswerReady();
        break;
    case Mode::Silent:
    case Mode::Boot: break;
    }
    return kStatusIdle | (ackHigh ? kAck : 0);
}

void Quietrix::Impl::WriteControl(std::uint8_t value)
{
    const std::uint8_t old = control;
    control = value;
    if (noVoltage || Starting())
        return;
    const bool rise = (value & kStrobe) && !(old & kStrobe);
    const bool fall = !(value & kStrobe) && (old & kStrobe);
    if (value & kInit) {
        if (!(old & kInit)) {
            // Reset: the processor wakes up in its boot loader, ready for bytes.
            mode = Mode::Boot;
            ackHigh = true;
            bootArmed = false;
            bootBytes.clear();
            restartAfterAnswer = false;
            ResetReceiver();
        }
        return;
    }
    if (mode == Mode::Boot) {
        if (value & kSelectIn)
            LeaveBootLoader();
        else if (rise || fall)
            BootStrobe(rise);
        return;
    }
    if (rise)
        OnStrobeRise();
    else if (fall)
        OnStrobeFall();
}

void Quietrix::Impl::OnStrobeRise()
{
    if (mode == Mode::Answering && answerPos < answerBits && AnswerReady()) {
        const bool bit = (answer[static_cast<std::size_t>(answerPos / 16)] >> (answerPos % 16)) & 1u;
        ackHigh = !bit;
        ++answerPos;
        idlePulses = 0;
        return;
    }
    CountIdlePulse();
}

void Quietrix::Impl::OnStrobeFall()
{
    if (mode == Mode::Answering && answerPos == answerBits)
        FinishAnswer();
}

void Quietrix::Impl::LatchBit(bool bit)
{
    CheckFrameTime();
    idlePulses = 0;
    rollbackArmed = false; // the host has moved on: it took the last answer
    const std::uint16_t top = bit ? 0x8000 : 0;
    if (!inFrame) {
        hunt = static_cast<std::uint16_t>((hunt >> 1) | top);
        if ((hunt & 0xFF) == QXProtocol::kStartMark) {
            inFrame = true;
            frameStartUs = nowUs();
            frame[0] = hunt;
            frameWords = 1;
            shiftBits = 0;
        }
        return;
    }
    shift = static_cast<std::uint16_t>((shift >> 1) | top);
    if (++shiftBits < 16)
        return;
    frame[static_cast<std::size_t>(frameWords++)] = shift;
    shiftBits = 0;
    if (frameWords == 3)
        FrameComplete();
}

void Quietrix::Impl::FrameComplete()
{
    const auto command = static_cast<std::uint8_t>(frame[0] >> 8);
    const std::uint16_t value = frame[1];
    const std::uint8_t bytes[3] = {command, static_cast<std::uint8_t>(value & 0xFF),
                                   static_cast<std::uint8_t>(value >> 8)};
    const bool intact = QXProtocol::CalcCRC(bytes, 3) == frame[2];
    ResetReceiver();
    LogFrame(command, value, intact);
    Log("received command 0x%02X value 0x%04X, check %s", unsigned{command}, unsigned{value},
        intact ? "ok" : "wrong");
    if (intact) {
        if (accepted.size() >= kMaxFrames)
            accepted.erase(accepted.begin(), accepted.begin() + kMaxFrames / 2);
        accepted.push_back({command, value});
    }
    if (!intact || dropFrames > 0 || silent) {
        if (intact && !silent) {
            --dropFrames;
            Log("fault drop: frame left unanswered");
        } else if (intact) {
            Log("silent after restart: frame left unanswered");
        }
        mode = Mode::Silent;
        ackHigh = true;
        return;
    }
    Execute(command, value);
}

void Quietrix::Impl::Answer(std::initializer_list<std::uint16_t> words, std::int64_t delayUs)
{
    std::uint8_t bytes[6] = {};
    std::size_t n = 0;
    for (const std::uint16_t w : words) {
        answer[n] = w;
        bytes[2 * n] = static_cast<std::uint8_t>(w & 0xFF);
        bytes[2 * n + 1] = static_cast<std::uint8_t>(w >> 8);
        ++n;
    }
    std::uint16_t check = QXProtocol::CalcCRC(bytes, 2 * n);
    if (damageAnswers > 0) {
        --damageAnswers;
        check ^= 0x8421;
        Log("fault damage: the check word of this answer is damaged");
    }
    if (n == 3)
        Log("answer 0x%04X 0x%04X 0x%04X, check 0x%04X", unsigned{answer[0]}, unsigned{answer[1]},
            unsigned{answer[2]}, unsigned{check});
    else
        Log("answer 0x%04X, check 0x%04X", unsigned{answer[0]}, unsigned{check});
    answer[n] = check;
    answerBits = static_cast<int>(16 * (n + 1));
    answerPos = 0;
    readyAtUs = delayUs > 0 ? std::max<std::int64_t>(nowUs() + delayUs, 1) : 0;
    restartAfterAnswer = false;
    mode = Mode::Answering;
    ackHigh = true;
}

bool Quietrix::Impl::AnswerReady()
{
    if (readyAtUs != 0 && nowUs() >= readyAtUs)
        readyAtUs = 0;
    return readyAtUs == 0;
}

void Quietrix::Impl::FinishAnswer()
{
    mode = Mode::Receiving;
    ackHigh = true;
    ResetReceiver();
    if (restartAfterAnswer)
        RestartFromCommand();
    restartAfterAnswer = false;
}

bool Quietrix::Impl::Starting()
{
    if (dead)
        return true;
    if (startingUntilUs != 0 && nowUs() >= startingUntilUs)
        startingUntilUs = 0;
    return startingUntilUs != 0;
}

void Quietrix::Impl::RestartFromCommand()
{
    if (restartFault == Quietrix::RestartFault::Refused) {
        Log("fault refuserestart: the old program keeps running");
        return;
    }
    Restart();
    startingUntilUs = std::max<std::int64_t>(nowUs() + kRestartUs, 1);
    silent = restartFault == Quietrix::RestartFault::Silent;
    dead = restartFault == Quietrix::RestartFault::Dead;
}

void Quietrix::Impl::CountIdlePulse()
{
    if (idlePulses > kRejectPulses)
        return;
    ++idlePulses;
    if (idlePulses == kResyncPulses)
        Resync();
    // A host that rejects an answer to a program frame gives this many pulses before it
    // sends the frame again.
    if (idlePulses == kRejectPulses && rollbackArmed)
        TakeBack();
}

void Quietrix::Impl::Resync()
{
    ++resyncs;
    Log("resynchronisation %d: the receiver starts over", resyncs);
    // An answer never clocked out is one the host counts as missing: it will repeat the
    // frame, so what the frame did is taken back.
    if (mode == Mode::Answering && rollbackArmed)
        TakeBack();
    restartAfterAnswer = false;
    mode = Mode::Receiving;
    ackHigh = true;
    ResetReceiver();
}

void Quietrix::Impl::ResetReceiver()
{
    hunt = 0xFFFF;
    inFrame = false;
    shift = 0;
    shiftBits = 0;
    frameWords = 0;
}

// Bytes come in a handshake: the loader asks with acknowledge low, the host answers by
// pulling strobe, the loader acknowledges with high, the host puts the inverted byte on the
// data lines and releases strobe, and the loader takes it on that edge and asks again.
void Quietrix::Impl::BootStrobe(bool rise)
{
    if (rise) {
        if (bootArmed && bootBytes.size() < kMaxBootBytes)
            bootBytes.push_back(static_cast<std::uint8_t>(data ^ 0xFF));
        bootArmed = false;
        ackHigh = false;
    } else {
        bootArmed = true;
        ackHigh = true;
    }
}

// A complete upload (code words and the end word, high byte first) runs from RAM until it
// is written to flash; anything else leaves the flash program running.
void Quietrix::Impl::LeaveBootLoader()
{
    Restart();
    const std::size_t n = bootBytes.size();
    if (n >= 4 && n % 2 == 0) {
        upload.clear();
        for (std::size_t i = 0; i + 2 < n; i += 2)
            upload.push_back(static_cast<std::uint16_t>(bootBytes[i] << 8 | bootBytes[i + 1]));
        program = upload;
        temp = upload;
    }
    mode = Mode::Receiving;
    ackHigh = true;
    idlePulses = 0;
    ResetReceiver();
}

void Quietrix::Impl::PowerUp()
{
    dead = false;
    silent = false;
    startingUntilUs = 0;
    // The digital potentiometers load their wipers from data register 0 at power-up.
    for (int p = 0; p < 4; ++p)
        wipers[static_cast<std::size_t>(p)] = nv.Register(p, 0) & 0x3F;
    Restart();
    mode = Mode::Receiving;
    ackHigh = true;
    idlePulses = 0;
    restartAfterAnswer = false;
    ResetReceiver();
}

} // namespace sim
