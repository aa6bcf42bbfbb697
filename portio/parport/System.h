#pragma once

#include <cstdint>
#include <string>

namespace qxparport {

// The operating-system calls the library makes, so the mapping and error handling can run
// against a fake without a parallel port. Failures come back as -errno.
class ISystem {
public:
    virtual ~ISystem() = default;

    // A file descriptor, or -errno.
    virtual int Open(const std::string& path) = 0;
    // 0, or -errno. arg points to what the request reads or fills (unsigned char or int).
    virtual int Ioctl(int fd, unsigned long request, void* arg) = 0;
    virtual void Close(int fd) = 0;

    // Grants or revokes direct access to count I/O addresses from first. 0, or -errno.
    virtual int PortPermission(std::uint16_t first, unsigned count, bool allow) = 0;
    virtual std::uint8_t InByte(std::uint16_t address) = 0;
    virtual void OutByte(std::uint16_t address, std::uint8_t value) = 0;
};

} // namespace qxparport
