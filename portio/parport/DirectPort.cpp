/*
 * Reaches the port's registers through the system's byte input and output at base plus register
 * number. Open obtains permission for the three addresses before an object exists, and the
 * destructor gives it back.
 */
#include "DirectPort.h"

#include "ErrorTexts.h"

namespace qxparport {

namespace {
constexpr unsigned kRegisterCount = 3;
}

std::unique_ptr<DirectPort> DirectPort::Open(ISystem& system, std::uint16_t base, PortError& error)
{
    const int result = system.PortPermission(base, kRegisterCount, true);
    if (result < 0) {
        error = {texts::DirectRefused(base, -result), result, faults::DirectRefused(base, -result)};
        return nullptr;
    }
    return std::unique_ptr<DirectPort>(new DirectPort(system, base));
}

DirectPort::DirectPort(ISystem& system, std::uint16_t base)
    : system_(system)
    , base_(base)
    , name_("die Adresse " + texts::Hex(base) + " (direkter Zugriff)")
{
}

DirectPort::~DirectPort()
{
    // Has to come before the permission is returned, since LeaveNeutral works on this port and its
    // register access depends on that permission.
    LeaveNeutral(*this);
    system_.PortPermission(base_, kRegisterCount, false);
}

int DirectPort::Read(Register reg, std::uint8_t& value)
{
    value = system_.InByte(AddressOf(reg));
    return 0;
}

int DirectPort::Write(Register reg, std::uint8_t value)
{
    system_.OutByte(AddressOf(reg), value);
    return 0;
}

std::uint16_t DirectPort::AddressOf(Register reg) const
{
    return static_cast<std::uint16_t>(base_ + static_cast<unsigned>(reg));
}

} // namespace qxparport
