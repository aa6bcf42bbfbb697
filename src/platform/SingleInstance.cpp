#include "SingleInstance.h"

#include "Paths.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qx {

namespace {

// The user's own folder in the shared temp folder: made private, and used only when it is a
// real folder of this user that nobody else can write; anyone may make a name in /tmp first.
QString PrivateFolderProblem(const QString& folder)
{
    const QByteArray name = QFile::encodeName(folder);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return folder + QStringLiteral(": ") + qt_error_string(errno);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0)
        return folder + QStringLiteral(": ") + qt_error_string(errno);
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 022) != 0)
        return QCoreApplication::translate(
                   "SingleInstance", "%1 ist kein eigener, nur für Sie beschreibbarer Ordner; der Schutz vor "
                                     "einem zweiten Programmstart fehlt.")
            .arg(folder);
    return {};
}

} // namespace

SingleInstance::SingleInstance(const QString& folder)
    : folder_(folder.isEmpty() ? RuntimeFolderPath() : folder)
    , private_(folder.isEmpty() && qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
    , path_(folder_ + QLatin1Char('/') + QLatin1String(kLockFileName))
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
    if (private_) {
        error_ = PrivateFolderProblem(folder_);
        if (!error_.isEmpty())
            return true;
    }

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
