/*
 * Presents the simulated device to its callers as three port registers plus a set of controls for
 * trials, and passes nearly all work to the Impl object it owns. Construction loads the stored
 * state and powers the device up, so it can be used at once. After that, register writes drive the
 * device, while the setters change its memory, pinned live values and faults directly, without any
 * port traffic. The accessors that return references show the device's live containers, not
 * snapshots.
 */
#include "sim/Quietrix.h"

#include "sim/QuietrixImpl.h"

namespace sim {

Quietrix::Impl::Impl(std::function<std::int64_t()> now, std::string file)
    : nowUs(std::move(now))
    , stateFile(std::move(file))
    , nv(QuietrixState::Factory())
{
    // A state that cannot be read is memory the device lost: it does not pass for a new one.
    const LoadResult loaded = LoadState(stateFile, nv);
    if (loaded == LoadResult::Damaged || loaded == LoadResult::Unreadable) {
        nv = QuietrixState::LostMemory();
        // Set only for a file that was read and found damaged, not for one that could not be read.
        keepDamagedFile = loaded == LoadResult::Damaged;
        // No hook can be installed during construction; SetWarningHook later delivers what waits
        // in pendingWarnings.
        Warn(LoadProblemText(loaded, stateFile));
    }
    // Program frames fill the transfer buffer word by word while the host busy-waits on
    // the port; room for the largest program keeps that free of allocations.
    temp.reserve(kMaxTempWords);
    program.reserve(kMaxTempWords);
    // Comes last, because nv must already hold the loaded or replacement state.
    PowerUp();
}

Quietrix::Quietrix(std::function<std::int64_t()> nowUs, std::string stateFile)
    : d(new Impl(std::move(nowUs), std::move(stateFile)))
{
}

Quietrix::~Quietrix()
{
    delete d;
}

std::uint8_t Quietrix::ReadRegister(int reg)
{
    switch (reg) {
    case 0: return d->data;
    case 1: return d->ReadStatus();
    case 2: return d->control; // the port's own latch
    default: return 0xFF;
    }
}

void Quietrix::WriteRegister(int reg, std::uint8_t value)
{
    // A data write only changes the latch, whereas a control write runs WriteControl. Writes to
    // register 1 or any other number are ignored.
    if (reg == 0)
        d->data = value;
    else if (reg == 2)
        d->WriteControl(value);
}

std::uint8_t Quietrix::Wiper(int poti) const
{
    // The mask wraps the number instead of rejecting it: 5 reaches wiper 1.
    return d->wipers[static_cast<std::size_t>(poti & 3)];
}

void Quietrix::SetWiper(int poti, std::uint8_t value)
{
    // Keeps six bits, so 0x40 becomes 0. The stuck flag is not consulted here.
    d->wipers[static_cast<std::size_t>(poti & 3)] = value & 0x3F;
}

std::uint8_t Quietrix::DataRegister(int poti, int reg) const
{
    return d->nv.Register(poti & 3, reg & 3);
}

void Quietrix::SetDataRegister(int poti, int reg, std::uint8_t value)
{
    d->StoreRegister(poti & 3, reg & 3, value);
}

std::uint16_t Quietrix::VersionWord() const
{
    return d->Function(QXProtocol::kFnVersion, 0);
}

int Quietrix::SerialNumber() const
{
    using namespace QXProtocol;
    constexpr int mask = (1 << kSerialBits) - 1;
    return (DataRegister(kSerialLow.poti, kSerialLow.reg) & mask) +
           ((DataRegister(kSerialHigh.poti, kSerialHigh.reg) & mask) << kSerialBits);
}

void Quietrix::SetSerialNumber(int serial)
{
    using namespace QXProtocol;
    constexpr int mask = (1 << kSerialBits) - 1;
    // The number is split across two registers, kSerialBits bits in each; higher bits are dropped.
    SetDataRegister(kSerialLow.poti, kSerialLow.reg, static_cast<std::uint8_t>(serial & mask));
    SetDataRegister(kSerialHigh.poti, kSerialHigh.reg,
                    static_cast<std::uint8_t>((serial >> kSerialBits) & mask));
}

const std::vector<std::uint16_t>& Quietrix::FlashProgram() const
{
    return d->nv.flash;
}

void Quietrix::PinLiveValues(std::uint16_t level, std::uint16_t gala, std::uint16_t flags)
{
    d->pinned = true;
    d->pinnedValues = {level, gala, flags};
}

void Quietrix::UnpinLiveValues()
{
    d->pinned = false;
}

void Quietrix::DamageNextAnswers(int count)
{
    // Replaces the remaining count, it does not add to it.
    d->damageAnswers = count;
}

void Quietrix::DropNextFrames(int count)
{
    d->dropFrames = count;
}

void Quietrix::SetStuckWiper(int poti, bool stuck)
{
    d->stuck[static_cast<std::size_t>(poti & 3)] = stuck;
}

void Quietrix::SetFailingStore(bool failing)
{
    d->failingStore = failing;
}

// Switching the supply on again is a power-up.
void Quietrix::SetNoVoltage(bool off)
{
    const bool wasOff = d->noVoltage;
    d->noVoltage = off;
    // Only the change from off to on powers up; clearing the flag twice does nothing more.
    if (wasOff && !off)
        d->PowerUp();
}

void Quietrix::RefuseNextCompare()
{
    d->refuseCompare = true;
}

void Quietrix::FaultNextCompare()
{
    d->faultyCompare = true;
}

void Quietrix::ShortenNextFlashWrite(int words)
{
    d->shortenFlash = words < 0 ? 0 : words;
}

void Quietrix::SetRestartFault(RestartFault fault)
{
    d->restartFault = fault;
}

void Quietrix::SetProgramNumbering(ProgramNumbering numbering, std::uint8_t number)
{
    d->numbering = numbering;
    d->programNumber = number;
}

const std::vector<Quietrix::Frame>& Quietrix::AcceptedFrames() const
{
    return d->accepted;
}

void Quietrix::ClearAcceptedFrames()
{
    d->accepted.clear();
}

int Quietrix::ResyncCount() const
{
    return d->resyncs;
}

const std::vector<std::uint8_t>& Quietrix::BootBytes() const
{
    return d->bootBytes;
}

bool Quietrix::Save()
{
    return d->Persist();
}

void Quietrix::SetWarningHook(LogHook hook)
{
    // An empty hook leaves the pending texts in place for a later one. Clearing them after
    // delivery keeps the next hook from getting them again.
    d->warn = std::move(hook);
    if (!d->warn)
        return;
    for (const std::string& text : d->pendingWarnings)
        d->warn(text);
    d->pendingWarnings.clear();
}

} // namespace sim
