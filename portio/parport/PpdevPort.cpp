#include "PpdevPort.h"

#include "ErrorTexts.h"

#include "protocol/PortLines.h"

#include <linux/ppdev.h>
#include <sys/ioctl.h>

#include <cerrno>

namespace qxparport {

namespace {

// The control bit that turns the data lines into inputs.
constexpr std::uint8_t kReverseBit = PortLines::kDirection;
// The bits the kernel keeps of a control value: strobe, autofeed, init, select-in.
constexpr std::uint8_t kLineBits = 0x0F;

} // namespace

std::unique_ptr<PpdevPort> PpdevPort::Open(ISystem& system, const std::string& path, PortError& error)
{
    const int fd = system.Open(path);
    if (fd < 0) {
        error = {texts::OpenFailed(path, -fd), fd, faults::OpenFailed(path, -fd, "", "")};
        return nullptr;
    }
    // Exclusive, so no printer driver or other program can toggle lines between our accesses;
    // it also means the claim can never wait for another user of the port.
    for (const unsigned long request : {PPEXCL, PPCLAIM}) {
        const int result = system.Ioctl(fd, request, nullptr);
        if (result < 0) {
            system.Close(fd);
            // ppdev refuses an exclusive claim with ENXIO while another driver holds the port.
            error = {texts::ClaimFailed(path, -result), result == -ENXIO ? -EBUSY : result,
                     faults::ClaimFailed(path, -result, "")};
            return nullptr;
        }
    }
    std::unique_ptr<PpdevPort> port(new PpdevPort(system, path, fd));
    // The claim leaves the kernel's idle printer state on the lines (init high), in which the
    // device never answers; a port claimed late, after the user fixed a permission, would
    // otherwise stay that way until the program restarts.
    LeaveNeutral(*port);
    return port;
}

PpdevPort::PpdevPort(ISystem& system, std::string path, int fd)
    : system_(system)
    , path_(std::move(path))
    , fd_(fd)
{
}

PpdevPort::~PpdevPort()
{
    LeaveNeutral(*this);
    system_.Ioctl(fd_, PPRELEASE, nullptr);
    system_.Close(fd_);
}

int PpdevPort::Read(Register reg, std::uint8_t& value)
{
    switch (reg) {
    case Register::Data: return Transfer(PPRDATA, value);
    case Register::Status: return Transfer(PPRSTATUS, value);
    case Register::Control: return ReadControl(value);
    }
    return 0;
}

int PpdevPort::Write(Register reg, std::uint8_t value)
{
    switch (reg) {
    case Register::Data: return Transfer(PPWDATA, value);
    case Register::Status: return 0; // read-only on the hardware; ppdev offers no call for it
    case Register::Control: return WriteControl(value);
    }
    return 0;
}

int PpdevPort::ReadControl(std::uint8_t& value)
{
    std::uint8_t lines = 0;
    const int result = Transfer(PPRCONTROL, lines);
    if (result < 0)
        return result;
    // The kernel remembers only the line bits; a read-modify-write by the program must not
    // lose the upper bits (the data direction) it wrote itself.
    value = static_cast<std::uint8_t>((lines & kLineBits) | (control_ & ~kLineBits));
    return 0;
}

int PpdevPort::WriteControl(std::uint8_t value)
{
    // The kernel ignores the direction bit in a control write (and can set but never clear
    // it there), so the direction goes through its own call.
    const bool reverse = (value & kReverseBit) != 0;
    if (reverse != reverse_) {
        const int result = SetReverse(reverse);
        if (result < 0)
            return result;
    }
    std::uint8_t lines = static_cast<std::uint8_t>(value & ~kReverseBit);
    const int result = Transfer(PPWCONTROL, lines);
    if (result == 0)
        control_ = value;
    return result;
}

int PpdevPort::SetReverse(bool reverse)
{
    int mode = reverse ? 1 : 0;
    const int result = system_.Ioctl(fd_, PPDATADIR, &mode);
    if (result == 0)
        reverse_ = reverse;
    return result;
}

int PpdevPort::Transfer(unsigned long request, std::uint8_t& value)
{
    unsigned char byte = value;
    const int result = system_.Ioctl(fd_, request, &byte);
    value = byte;
    return result;
}

} // namespace qxparport
