/*
 * Sends Qt's log messages to a locked file while a trace is active. Start opens, locks and empties
 * the file before it installs the message handler, so a failure leaves logging as it was. The
 * handler is a plain function without an object, so it reaches the file and the lost flag through
 * two file-wide pointers.
 */
#include "platform/TraceFile.h"

#include "platform/RegularFile.h"

#include <QDateTime>
#include <QLoggingCategory>

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace qx {

namespace {

QFile* traceFile = nullptr;
bool* traceLost = nullptr;

} // namespace

bool TraceFile::Start(const QString& path)
{
    heldByAnother_ = false;
    // Opened without cutting it: only the holder of its lock may start it afresh.
    const int fd = OpenRegularForWrite(QFile::encodeName(path).toStdString(), true);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        heldByAnother_ = errno == EWOULDBLOCK;
        ::close(fd);
        return false;
    }
    // Emptied only now that the lock is held, so a refused start leaves another run's lines
    // intact.
    if (::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return false;
    }
    // On success file_ owns the descriptor, and closing it also gives up the lock.
    if (!file_.open(fd, QIODevice::WriteOnly | QIODevice::Text | QIODevice::Unbuffered,
                    QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    traceFile = &file_;
    traceLost = &lost_;
    previous_ = qInstallMessageHandler(&TraceFile::Handler);
    QLoggingCategory::setFilterRules(QStringLiteral("qx.*.debug=true"));
    active_ = true;
    return true;
}

TraceFile::~TraceFile()
{
    if (!active_)
        return;
    QLoggingCategory::setFilterRules(QString());
    // Messages go back to the previous handler before the pointers are cleared and file_ is
    // destroyed.
    qInstallMessageHandler(previous_);
    traceFile = nullptr;
    traceLost = nullptr;
}

bool TraceFile::Finish()
{
    if (!active_)
        return true;
    if (!file_.flush())
        lost_ = true;
    return !lost_;
}

void TraceFile::Handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    (void)type;
    if (!traceFile)
        return;
    const QString line =
        QStringLiteral("%1 %2 %3\n")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss.zzz")),
                 QString::fromLatin1(context.category ? context.category : "default"), message);
    const QByteArray bytes = line.toUtf8();
    // A short write counts as lost too; the flag stays set until Finish reports it.
    if (traceFile->write(bytes) != bytes.size() && traceLost)
        *traceLost = true;
}

} // namespace qx
