/*
 * Carries the port code's requests to the Linux kernel: opening and controlling a device file, raw
 * port access, and the questions of who may use the file or has it open. The object keeps no
 * state, so a descriptor from Open belongs to the caller, who passes it to Ioctl and at last to
 * Close. Failed calls come back as negative errno values, while StatNode puts a positive one in
 * its facts. InByte and OutByte need a successful PortPermission for the address first.
 */
#include "LinuxSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#define QX_HAVE_PORT_IO 1
#endif

namespace qxparport {

int LinuxSystem::Open(const std::string& path)
{
    // Without O_CLOEXEC a program started from this process would inherit the descriptor and keep
    // the device file open after Close.
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    return fd >= 0 ? fd : -errno;
}

int LinuxSystem::Ioctl(int fd, unsigned long request, void* arg)
{
    int result = 0;
    // A signal can interrupt the call before it is done; that is no failure of the port, so the
    // same request is made again.
    do {
        result = ::ioctl(fd, request, arg);
    } while (result < 0 && errno == EINTR);
    // Positive results become 0 as well, so callers can test for success with == 0.
    return result < 0 ? -errno : 0;
}

void LinuxSystem::Close(int fd)
{
    ::close(fd);
}

namespace {

std::string OwnerName(uid_t uid)
{
    // The entry lies in storage the C library reuses, so the name is copied out at once. An id
    // without an entry is shown as its number.
    if (const passwd* entry = ::getpwuid(uid))
        return entry->pw_name;
    return std::to_string(uid);
}

std::string GroupName(gid_t gid)
{
    if (const group* entry = ::getgrgid(gid))
        return entry->gr_name;
    return std::to_string(gid);
}

} // namespace

NodeFacts LinuxSystem::StatNode(const std::string& path)
{
    struct stat info {};
    NodeFacts facts;
    if (::stat(path.c_str(), &info) != 0) {
        facts.error = errno;
        return facts;
    }
    facts.uid = info.st_uid;
    facts.gid = info.st_gid;
    // Drops the file type and keeps the permission bits: 020660 for a character device becomes
    // 0660.
    facts.mode = info.st_mode & 07777;
    facts.owner = OwnerName(info.st_uid);
    facts.group = GroupName(info.st_gid);
    return facts;
}

int LinuxSystem::MayOpen(const std::string& path)
{
    // The effective ids decide, as they do for the open that follows.
    return ::faccessat(AT_FDCWD, path.c_str(), R_OK | W_OK, AT_EACCESS) == 0 ? 0 : -errno;
}

Membership LinuxSystem::MemberOf(unsigned gid)
{
    // Asked separately because getgroups may leave out the effective group.
    if (::getegid() == gid)
        return Membership::Login;
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> login(static_cast<std::size_t>(std::max(count, 0)));
    if (count > 0 && ::getgroups(count, login.data()) == count &&
        std::find(login.begin(), login.end(), gid) != login.end())
        return Membership::Login;
    // The group database as it is now: a user added with usermod has the group here, but not
    // in the login that was running before.
    const passwd* user = ::getpwuid(::getuid());
    if (!user)
        return Membership::None;
    // A first guess: for a user in 70 groups the call fails, sets size to 70, and the second call
    // fits.
    int size = 64;
    std::vector<gid_t> groups(static_cast<std::size_t>(size));
    if (::getgrouplist(user->pw_name, user->pw_gid, groups.data(), &size) < 0) {
        groups.resize(static_cast<std::size_t>(size));
        if (::getgrouplist(user->pw_name, user->pw_gid, groups.data(), &size) < 0)
            return Membership::None;
    }
    // The unused slots hold 0 and would otherwise match a search for group 0.
    groups.resize(static_cast<std::size_t>(size));
    return std::find(groups.begin(), groups.end(), gid) != groups.end() ? Membership::UserOnly
                                                                        : Membership::None;
}

// Only the processes whose descriptors this process may read are seen: the user's own, or all
// for root.
std::vector<std::string> LinuxSystem::ProgramsHolding(const std::string& path)
{
    namespace fs = std::filesystem;
    std::vector<std::string> programs;
    std::error_code ec;
    // The links under /proc name the resolved file, so a path that is itself a symlink must be
    // resolved before comparing.
    const fs::path target = fs::weakly_canonical(path, ec);
    for (const auto& process : fs::directory_iterator("/proc", ec)) {
        const std::string pid = process.path().filename().string();
        if (pid.empty() || !std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        std::error_code fdError;
        for (const auto& fd : fs::directory_iterator(process.path() / "fd", fdError)) {
            std::error_code linkError;
            // A failed read gives an empty path, which would equal an empty target; linkError
            // rules that out.
            if (fs::read_symlink(fd.path(), linkError) != target || linkError)
                continue;
            std::ifstream comm(process.path() / "comm");
            std::string name;
            std::getline(comm, name);
            programs.push_back(name + " (PID " + pid + ")");
            // One entry per process, however many descriptors it has on the file.
            break;
        }
    }
    return programs;
}

#ifdef QX_HAVE_PORT_IO

int LinuxSystem::PortPermission(std::uint16_t first, unsigned count, bool allow)
{
    // The kernel grants this to the calling thread, so the port accesses must run on a thread that
    // has the grant.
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
