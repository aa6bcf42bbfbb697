/*
 * Declares the ISystem that works on the running kernel; it has no fields, so callers share
 * nothing through it but the kernel's own state.
 */
#pragma once

#include "System.h"

namespace qxparport {

class LinuxSystem final : public ISystem {
public:
    int Open(const std::string& path) override;
    int Ioctl(int fd, unsigned long request, void* arg) override;
    void Close(int fd) override;
    // For example, first 0x378 with count 3 covers 0x378 to 0x37A: data, status and control.
    int PortPermission(std::uint16_t first, unsigned count, bool allow) override;
    std::uint8_t InByte(std::uint16_t address) override;
    void OutByte(std::uint16_t address, std::uint8_t value) override;
    NodeFacts StatNode(const std::string& path) override;
    int MayOpen(const std::string& path) override;
    Membership MemberOf(unsigned gid) override;
    std::vector<std::string> ProgramsHolding(const std::string& path) override;
};

} // namespace qxparport
