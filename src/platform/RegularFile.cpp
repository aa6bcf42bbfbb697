#include "platform/RegularFile.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace qx {

namespace {

// Closes on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd = -1)
        : fd_(fd)
    {
    }
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }
    void Reset(int fd)
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }
    int Release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // The close that reports a late write error (NFS, quota).
    bool Close()
    {
        const int fd = Release();
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

bool IsRegular(int fd)
{
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What stands in the place itself, a link not followed: nothing, a link, a regular file, or
// something else. A link is replaced by the new file.
enum class Standing { Nothing, Link, Regular, Other, Unknown };

Standing StandingAt(const std::string& path, struct stat* info)
{
    if (::lstat(path.c_str(), info) != 0)
        return errno == ENOENT ? Standing::Nothing : Standing::Unknown;
    if (S_ISLNK(info->st_mode))
        return Standing::Link;
    return S_ISREG(info->st_mode) ? Standing::Regular : Standing::Other;
}

// Keeps the errno of the step that failed across the clean-up after it.
class KeepErrno {
public:
    KeepErrno()
        : saved_(errno)
    {
    }
    ~KeepErrno() { errno = saved_; }
    KeepErrno(const KeepErrno&) = delete;
    KeepErrno& operator=(const KeepErrno&) = delete;

private:
    int saved_;
};

void Unlink(const std::string& path)
{
    const KeepErrno keep;
    ::unlink(path.c_str());
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string TempName(const std::string& target)
{
    static std::atomic<unsigned> counter{0};
    return FolderOf(target) + "/." + NameOf(target) + ".tmp" + std::to_string(::getpid()) + '.' +
           std::to_string(counter++);
}

// A new file beside the target that shows no name until it is complete, where the file
// system allows it: a kill before the rename leaves nothing behind. Its name is given when
// it is put in place.
struct TempFile {
    Descriptor fd;
    bool unnamed = false;
};

bool CreateTemp(const std::string& target, TempFile& temp)
{
#ifdef O_TMPFILE
    temp.fd.Reset(::open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (temp.fd.Get() >= 0) {
        temp.unnamed = true;
        return true;
    }
#endif
    return false;
}

// Gives an unnamed temporary file the name beside the target; a named one has it already.
bool NameTemp(TempFile& temp, const std::string& name)
{
    if (!temp.unnamed)
        return true;
    const std::string self = "/proc/self/fd/" + std::to_string(temp.fd.Get());
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

} // namespace

FilePlace PlaceOf(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return FilePlace::Absent;
    return S_ISREG(info.st_mode) ? FilePlace::Regular : FilePlace::Other;
}

ReadOutcome ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes)
{
    bytes.clear();
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0)
        return errno == ENOENT ? ReadOutcome::Missing : ReadOutcome::Failed;
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0)
        return ReadOutcome::Failed;
    if (!S_ISREG(info.st_mode))
        return ReadOutcome::NotRegular;
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes)
        return ReadOutcome::TooLarge;
    // One byte more than allowed tells a file that grew since it was measured.
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return ReadOutcome::Failed;
        if (n == 0)
            return ReadOutcome::Ok;
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            bytes.clear();
            return ReadOutcome::TooLarge;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

int OpenRegularForWrite(const std::string& path, bool append)
{
    if (PlaceOf(path) == FilePlace::Other) {
        errno = EINVAL;
        return -1;
    }
    Descriptor fd(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | (append ? O_APPEND : 0), 0666));
    if (fd.Get() < 0)
        return -1;
    // Something may have taken the place between the look and the open.
    if (!IsRegular(fd.Get())) {
        errno = EINVAL;
        return -1;
    }
    if (!append && ::ftruncate(fd.Get(), 0) != 0)
        return -1;
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return -1;
    return fd.Release();
}

WriteOutcome CheckWritePlace(const std::string& path)
{
    struct stat info {};
    const Standing standing = StandingAt(path, &info);
    if (standing == Standing::Other)
        return WriteOutcome::NotRegular;
    if (standing == Standing::Regular && ::access(path.c_str(), W_OK) != 0)
        return WriteOutcome::Failed;
    return ::access(FolderOf(path).c_str(), W_OK | X_OK) == 0 ? WriteOutcome::Ok : WriteOutcome::Failed;
}

namespace {

// Writes the bytes into a new file named `name` beside the target, complete and synced; an
// unnamed file first, a named one where the system offers no unnamed file or no way to name
// it. False when the new file could not be made whole; nothing is left then.
bool WriteTemp(const std::string& target, const std::string& name, std::string_view bytes,
               const struct stat* old)
{
    for (const bool unnamed : {true, false}) {
        TempFile temp;
        if (unnamed && !CreateTemp(target, temp))
            continue;
        if (!unnamed)
            temp.fd.Reset(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (temp.fd.Get() < 0)
            return false;
        const bool written = WriteAll(temp.fd.Get(), bytes) &&
                             (!old || ::fchmod(temp.fd.Get(), old->st_mode & 07777) == 0) &&
                             ::fsync(temp.fd.Get()) == 0;
        if (unnamed && written && !NameTemp(temp, name))
            continue; // no /proc to name it by: the named way
        if (temp.fd.Close() && written)
            return true;
        Unlink(name);
        return false;
    }
    return false;
}

} // namespace

WriteOutcome WriteAtomically(const std::string& path, std::string_view bytes)
{
    struct stat old {};
    const Standing standing = StandingAt(path, &old);
    if (standing == Standing::Other)
        return WriteOutcome::NotRegular;
    // Write protection is the user's word, also where the folder would allow a rename.
    if (standing == Standing::Regular && ::access(path.c_str(), W_OK) != 0)
        return WriteOutcome::Failed;
    const std::string name = TempName(path);
    if (!WriteTemp(path, name, bytes, standing == Standing::Regular ? &old : nullptr))
        return WriteOutcome::Failed;
    // The last look right before the rename: a FIFO or device put there meanwhile stays.
    if (StandingAt(path, &old) == Standing::Other) {
        Unlink(name);
        return WriteOutcome::NotRegular;
    }
    if (::rename(name.c_str(), path.c_str()) != 0) {
        Unlink(name);
        return WriteOutcome::Failed;
    }
    return WriteOutcome::Ok;
}

int RemoveStaleTemporaries(const std::string& path)
{
    // The writer puts its temporary file beside the name it replaces, a link included.
    const std::string& target = path;
    std::string prefix(1, '.');
    prefix += NameOf(target);
    prefix += ".tmp";
    const auto isTemporary = [&prefix](const std::string& name) {
        if (name.compare(0, prefix.size(), prefix) != 0)
            return false;
        const std::string rest = name.substr(prefix.size());
        const auto dot = rest.find('.');
        const auto digits = [](const std::string& text) {
            return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        };
        return dot != std::string::npos && digits(rest.substr(0, dot)) && digits(rest.substr(dot + 1));
    };
    std::error_code ec;
    int removed = 0;
    for (std::filesystem::directory_iterator it(FolderOf(target), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (isTemporary(name) && it->is_regular_file(ec) && std::filesystem::remove(it->path(), ec))
            ++removed;
    }
    return removed;
}

} // namespace qx
