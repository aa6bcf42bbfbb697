#include "platform/TraceFile.h"

#include "platform/RegularFile.h"

#include <QDateTime>
#include <QLoggingCategory>

#include <unistd.h>

namespace qx {

namespace {

QFile* traceFile = nullptr;
bool* traceLost = nullptr;

} // namespace

bool TraceFile::Start(const QString& path)
{
    const int fd = OpenRegularForWrite(QFile::encodeName(path).toStdString(), false);
    if (fd < 0)
        return false;
    if (!file_.open(fd, QIODevice::WriteOnly | QIODevice::Text | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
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
    const QString line = QStringLiteral("%1 %2 %3\n")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss.zzz")),
                                  QString::fromLatin1(context.category ? context.category : "default"), message);
    const QByteArray bytes = line.toUtf8();
    if (traceFile->write(bytes) != bytes.size() && traceLost)
        *traceLost = true;
}

} // namespace qx
