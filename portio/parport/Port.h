#pragma once

#include <cstdint>
#include <string>

namespace qxparport {

// Offsets from the base address.
enum class Register : std::uint8_t { Data = 0, Status = 1, Control = 2 };

// One usable port. Destroying it leaves the port neutral and gives it back.
class IPort {
public:
    virtual ~IPort() = default;
    // How the user knows the port, for error texts.
    virtual const std::string& Name() const = 0;
    // 0, or -errno.
    virtual int Read(Register reg, std::uint8_t& value) = 0;
    virtual int Write(Register reg, std::uint8_t value) = 0;
};

// Why a port cannot be used: the German text for a program that knows no codes, for the
// program the negative errno (-EBUSY while another program holds the port, -EACCES, -ENOENT,
// ...), and the reason as a code with its facts (a line of protocol/PortFindings.h), which the
// program words in the user's language.
struct PortError {
    std::string text;
    int code = 0;
    std::string fault;
};

// The idle link the device expects once the PC lets go of it.
void LeaveNeutral(IPort& port);

} // namespace qxparport
