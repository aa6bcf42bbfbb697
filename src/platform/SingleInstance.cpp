#include "SingleInstance.h"

#include "Paths.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace qx {

SingleInstance::SingleInstance(const QString& folder)
    : path_((folder.isEmpty() ? RuntimeFolderPath() : folder) + QLatin1Char('/')
            + QLatin1String(kLockFileName))
{
}

SingleInstance::~SingleInstance()
{
    // The file stays: unlinking it would let a starting instance lock a fresh file while an
    // older one still holds the unlinked inode.
    if (fd_ >= 0)
        ::close(fd_);
}

bool SingleInstance::Acquire()
{
    if (fd_ >= 0)
        return true;
    error_.clear();

    const QByteArray name = QFile::encodeName(path_);
    // O_CLOEXEC: a child started by the program (a browser for a link) must not inherit the
    // descriptor, or the lock would outlive the program.
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error_ = path_ + QStringLiteral(": ") + qt_error_string(errno);
        return true;
    }

    int result;
    do
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);

    if (result != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return false;
        error_ = path_ + QStringLiteral(": ") + qt_error_string(error);
        return true;
    }
    fd_ = fd;
    return true;
}

} // namespace qx
