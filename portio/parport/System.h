#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qxparport {

// A device file as the system describes it.
struct NodeFacts {
    int error = 0; // 0, or the positive errno of the failed stat
    unsigned uid = 0;
    unsigned gid = 0;
    unsigned mode = 0; // the permission bits
    std::string owner; // names, or the number where the system has none
    std::string group;
};

// Whether the user belongs to a group: in this login's groups, only in the group database
// (added after the login began), or not at all.
enum class Membership { Login, UserOnly, None };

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

    // What a connection check asks besides: the device file's owner and mode, whether this
    // process may open it for reading and writing (0, or -errno), the user's membership in a
    // group, and the programs that hold a file open ("name (PID n)"), as far as the system
    // shows them to this process.
    virtual NodeFacts StatNode(const std::string& path) = 0;
    virtual int MayOpen(const std::string& path) = 0;
    virtual Membership MemberOf(unsigned gid) = 0;
    virtual std::vector<std::string> ProgramsHolding(const std::string& path) = 0;
};

} // namespace qxparport
