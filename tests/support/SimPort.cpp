/*
 * Passes accesses in the device's range to the simulated device while it is attached and imitates
 * a bare port otherwise. The clock moves before the register is touched, so a polling host sees
 * time pass.
 */
#include "SimPort.h"

namespace qxtest {

SimPort::SimPort(std::uint16_t base, std::string stateFile)
    : device_(std::make_unique<sim::Quietrix>([this] { return clock_.NowUs(); }, std::move(stateFile)))
    , base_(base)
{
}

std::uint8_t SimPort::Inp32(std::uint16_t address)
{
    clock_.PortAccess();
    ++accesses_;
    std::uint8_t value = 0xFF;
    if (attached_ && address >= base_ && address <= base_ + 2)
        value = device_->ReadRegister(address - base_);
    else if (address == base_ + 1)
        value = detachedStatus_; // nothing drives acknowledge or busy
    else if (address == base_ + 2)
        value = lastControl_; // the port's own latch
    if (recording_)
        log_.push_back({false, address, value});
    return value;
}

void SimPort::Out32(std::uint16_t address, std::uint8_t value)
{
    clock_.PortAccess();
    ++accesses_;
    if (address == base_ + 2) {
        // Only the change from 0 to 1 counts: writing 3 and then 1 is one pulse.
        if ((value & 1u) && !(lastControl_ & 1u))
            ++strobePulses_;
        lastControl_ = value;
    }
    if (attached_ && address >= base_ && address <= base_ + 2)
        device_->WriteRegister(address - base_, value);
    if (recording_)
        log_.push_back({true, address, value});
}

} // namespace qxtest
