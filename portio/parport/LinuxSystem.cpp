#include "LinuxSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#define QX_HAVE_PORT_IO 1
#endif

namespace qxparport {

int LinuxSystem::Open(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    return fd >= 0 ? fd : -errno;
}

int LinuxSystem::Ioctl(int fd, unsigned long request, void* arg)
{
    int result = 0;
    do {
        result = ::ioctl(fd, request, arg);
    } while (result < 0 && errno == EINTR);
    return result < 0 ? -errno : 0;
}

void LinuxSystem::Close(int fd)
{
    ::close(fd);
}

#ifdef QX_HAVE_PORT_IO

int LinuxSystem::PortPermission(std::uint16_t first, unsigned count, bool allow)
{
    return ::ioperm(first, count, allow ? 1 : 0) == 0 ? 0 : -errno;
}

std::uint8_t LinuxSystem::InByte(std::uint16_t address)
{
    return ::inb(address);
}

void LinuxSystem::OutByte(std::uint16_t address, std::uint8_t value)
{
    ::outb(value, address);
}

#else

// Other architectures have no I/O address space; the port is reached through ppdev only.
int LinuxSystem::PortPermission(std::uint16_t, unsigned, bool)
{
    return -ENOSYS;
}

std::uint8_t LinuxSystem::InByte(std::uint16_t)
{
    return 0xFF;
}

void LinuxSystem::OutByte(std::uint16_t, std::uint8_t) {}

#endif

} // namespace qxparport
