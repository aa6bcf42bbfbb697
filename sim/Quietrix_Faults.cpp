// The handshake time base, the register faults and the frame log: what tests need to see
// host timing faults, the re-send after a differing answer, and the order of frames.

#include "sim/QuietrixImpl.h"

#include <utility>

namespace sim {

namespace {

constexpr std::uint16_t kTopBit = 0x8000;

} // namespace

// The firmware samples its line on a timer: a level, once driven, stays for the hold time.
bool Quietrix::Impl::AckMayChange()
{
    if (ackHoldUs <= 0)
        return true;
    const std::int64_t now = nowUs();
    if (now - ackChangedAtUs < ackHoldUs)
        return false;
    ackChangedAtUs = now;
    return true;
}

// A host that stalls inside a frame finds it gone: the receiver hunts for a start mark again.
void Quietrix::Impl::CheckFrameTime()
{
    if (frameLimitUs <= 0 || !inFrame || nowUs() - frameStartUs <= frameLimitUs)
        return;
    ++partialDrops;
    Log("frame time limit passed: partial frame dropped");
    ResetReceiver();
}

void Quietrix::Impl::LogFrame(std::uint8_t command, std::uint16_t value, bool intact)
{
    if (received.size() >= kMaxFrames)
        received.erase(received.begin(), received.begin() + kMaxFrames / 2);
    received.push_back({command, value, intact, nowUs()});
}

void Quietrix::SetLogHook(LogHook hook, std::function<bool()> wanted)
{
    d->log = std::move(hook);
    d->logWanted = std::move(wanted);
}

std::uint8_t Quietrix::Impl::WrittenValue(int poti, int reg, std::uint8_t value)
{
    if (alterPlace == std::make_pair(poti, reg)) {
        alterPlace.reset();
        return static_cast<std::uint8_t>(value ^ alterPlaceMask);
    }
    if (alterWrites <= 0)
        return value;
    --alterWrites;
    return static_cast<std::uint8_t>(value ^ alterMask);
}

std::uint16_t Quietrix::Impl::RegisterAnswer(std::uint8_t value) const
{
    return static_cast<std::uint16_t>(answerTopBit ? value | kTopBit : value);
}

void Quietrix::SetHandshakeTiming(std::int64_t ackHoldUs, std::int64_t frameLimitUs)
{
    d->ackHoldUs = ackHoldUs;
    d->frameLimitUs = frameLimitUs;
}

void Quietrix::AlterNextRegisterWrites(int count, std::uint8_t xorMask)
{
    d->alterWrites = count;
    d->alterMask = xorMask;
}

void Quietrix::AlterNextWriteOf(int poti, int reg, std::uint8_t xorMask)
{
    d->alterPlace = std::make_pair(poti, reg);
    d->alterPlaceMask = xorMask;
}

void Quietrix::SetAnswerTopBit(bool on)
{
    d->answerTopBit = on;
}

const std::vector<Quietrix::ReceivedFrame>& Quietrix::ReceivedFrames() const
{
    return d->received;
}

void Quietrix::ClearReceivedFrames()
{
    d->received.clear();
}

int Quietrix::PartialFramesDropped() const
{
    return d->partialDrops;
}

} // namespace sim
