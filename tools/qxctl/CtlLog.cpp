/*
 * Turns command records into CSV lines and appends them to a log file. The platform helper
 * supplies the descriptor, which a QFile then takes over. Open must have succeeded before Append
 * writes anything; without an open file Append returns true, so a caller may log unconditionally.
 */
#include "qxctl/CtlLog.h"

#include "platform/RegularFile.h"

#include <QDateTime>
#include <QStringList>

#include <unistd.h>

namespace {

// A missing value becomes an empty field, so the later columns keep their places.
QString Number(const std::optional<int>& value)
{
    return value ? QString::number(*value) : QString();
}

// A field with a comma, quote or line break is quoted, its quotes doubled.
QString Field(const QString& text)
{
    // For example, a,"b" comes out as "a,""b""".
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1String("\""), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

} // namespace

bool CtlLog::Open(const QString& path)
{
    path_ = path;
    const int fd = qx::OpenRegularForWrite(QFile::encodeName(path).toStdString(), true);
    if (fd < 0)
        return false;
    // After a successful open file_ owns fd and closes it; after a failed one it has to be closed
    // here.
    if (file_.open(fd, QIODevice::WriteOnly | QIODevice::Text | QIODevice::Unbuffered,
                   QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return false;
}

bool CtlLog::Append(const Record& record)
{
    if (!file_.isOpen())
        return true;
    const QStringList fields = {QDateTime::currentDateTime().toString(Qt::ISODate),
                                Number(record.serial),
                                Number(record.programBefore),
                                Number(record.programAfter),
                                Field(record.command),
                                Field(record.result)};
    const QByteArray line = (fields.join(QLatin1Char(',')) + QLatin1Char('\n')).toUtf8();
    return file_.write(line) == line.size() && file_.flush();
}
