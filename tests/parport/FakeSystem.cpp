/*
 * Stands in for the kernel in the tests: each device or port call appends one line to a shared log
 * and answers from fields the test sets beforehand. Tests store error numbers as positive errno
 * values, and the methods return them negated, with 0 or a fixed descriptor for success. The
 * questions about device files, groups and holding programs are answered from the same object but
 * leave no line in the log, so expected call lists contain only real port traffic.
 */
#include "FakeSystem.h"

#include "ErrorTexts.h"

#include <linux/ppdev.h>
#include <sys/ioctl.h>

#include <cstdio>

namespace qxparporttest {

namespace {

// Two upper-case digits with leading zero, so 11 becomes "0x0B"; the expected log lines in the
// tests depend on this exact form.
std::string Byte(std::uint8_t value)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(value));
    return text;
}

// A request not listed here is logged as "?", so an unexpected one still shows up in a comparison
// of the log.
const char* NameOf(unsigned long request)
{
    // clang-format off
    switch (request) {
    case PPEXCL: return "PPEXCL";
    case PPCLAIM: return "PPCLAIM";
    case PPRELEASE: return "PPRELEASE";
    case PPRSTATUS: return "PPRSTATUS";
    case PPRCONTROL: return "PPRCONTROL";
    case PPWCONTROL: return "PPWCONTROL";
    case PPRDATA: return "PPRDATA";
    case PPWDATA: return "PPWDATA";
    case PPDATADIR: return "PPDATADIR";
    default: return "?";
    }
    // clang-format on
}

} // namespace

int FakeSystem::Open(const std::string& path)
{
    calls.push_back(std::string("open ").append(path));
    const auto it = openErrors.find(path);
    return it == openErrors.end() ? kFd : -it->second;
}

int FakeSystem::Ioctl(int fd, unsigned long request, void* arg)
{
    // append() rather than operator+ on temporaries: GCC 12's optimiser reports a false
    // -Wrestrict on the latter.
    std::string line = NameOf(request);
    // The request is still carried out and logged; the added words make any exact comparison of
    // the log fail.
    if (fd != kFd)
        line.append(" on a wrong descriptor");
    auto* byte = static_cast<unsigned char*>(arg);
    switch (request) {
    case PPCLAIM:
        // The kernel's parport_pc drives its own idea of an idle printer port on a claim.
        drivenControl = 0x0C;
        break;
    case PPWCONTROL:
        drivenControl = *byte;
        line.append(" ").append(Byte(*byte));
        break;
    case PPWDATA: line.append(" ").append(Byte(*byte)); break;
    case PPDATADIR: line.append(" ").append(std::to_string(*static_cast<int*>(arg))); break;
    case PPRSTATUS: *byte = status; break;
    case PPRCONTROL: *byte = control; break;
    case PPRDATA: *byte = data; break;
    default: break;
    }
    calls.push_back(line);
    // Looked up after the switch, so a request set to fail is logged too and has already had its
    // effect on the fields.
    const auto it = ioctlErrors.find(request);
    return it == ioctlErrors.end() ? 0 : -it->second;
}

void FakeSystem::Close(int fd)
{
    calls.push_back(fd == kFd ? "close" : "close of a wrong descriptor");
}

int FakeSystem::PortPermission(std::uint16_t first, unsigned count, bool allow)
{
    std::string line = "ioperm ";
    line.append(qxparport::texts::Hex(first)).append(" ").append(std::to_string(count));
    line.append(allow ? " on" : " off");
    calls.push_back(line);
    // Only switching the permission on can fail; giving it back succeeds even while
    // permissionError is set.
    return allow ? -permissionError : 0;
}

std::uint8_t FakeSystem::InByte(std::uint16_t address)
{
    calls.push_back(std::string("inb ").append(qxparport::texts::Hex(address)));
    // The address is only logged: a read of any register gives the status byte.
    return status;
}

void FakeSystem::OutByte(std::uint16_t address, std::uint8_t value)
{
    std::string line = "outb ";
    line.append(qxparport::texts::Hex(address)).append(" ").append(Byte(value));
    calls.push_back(line);
}

qxparport::NodeFacts FakeSystem::StatNode(const std::string& path)
{
    const auto it = nodes.find(path);
    return it != nodes.end() ? it->second : qxparport::NodeFacts{0, 0, 7, 0660, "root", "lp"};
}

int FakeSystem::MayOpen(const std::string& path)
{
    const auto it = accessErrors.find(path);
    return it == accessErrors.end() ? 0 : -it->second;
}

qxparport::Membership FakeSystem::MemberOf(unsigned)
{
    return membership;
}

std::vector<std::string> FakeSystem::ProgramsHolding(const std::string& path)
{
    const auto it = holders.find(path);
    return it == holders.end() ? std::vector<std::string>{} : it->second;
}

} // namespace qxparporttest
