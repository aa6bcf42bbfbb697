#pragma once

#include "System.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qxparporttest {

// Records every system call as a line ("open PATH", "PPWDATA 0x5A", "inb 0x0379", ...) and
// answers from the fields below.
class FakeSystem final : public qxparport::ISystem {
public:
    std::vector<std::string> calls;
    std::map<std::string, int> openErrors;    // path -> errno
    std::map<unsigned long, int> ioctlErrors; // request -> errno
    int permissionError = 0;
    std::uint8_t status = 0;        // what PPRSTATUS and inb give
    std::uint8_t control = 0;       // what PPRCONTROL gives
    std::uint8_t data = 0;          // what PPRDATA gives
    std::uint8_t drivenControl = 0; // the control lines the kernel drives now
    // For the connection check: a device file not listed here is root's, group lp (7), 0660.
    std::map<std::string, qxparport::NodeFacts> nodes;
    std::map<std::string, int> accessErrors; // path -> errno of MayOpen
    qxparport::Membership membership = qxparport::Membership::Login;
    std::map<std::string, std::vector<std::string>> holders; // path -> "name (PID n)"

    int Open(const std::string& path) override;
    int Ioctl(int fd, unsigned long request, void* arg) override;
    void Close(int fd) override;
    int PortPermission(std::uint16_t first, unsigned count, bool allow) override;
    std::uint8_t InByte(std::uint16_t address) override;
    void OutByte(std::uint16_t address, std::uint8_t value) override;
    qxparport::NodeFacts StatNode(const std::string& path) override;
    int MayOpen(const std::string& path) override;
    qxparport::Membership MemberOf(unsigned gid) override;
    std::vector<std::string> ProgramsHolding(const std::string& path) override;

private:
    static constexpr int kFd = 7;
};

} // namespace qxparporttest
