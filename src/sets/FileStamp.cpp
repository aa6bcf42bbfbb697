#include "FileStamp.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

// Set and tree files are a few kilobytes; a larger file is told apart by size and time.
constexpr qint64 kDigestLimit = 1 << 20;

} // namespace

FileStamp FileStamp::Of(const QString& path)
{
    FileStamp stamp;
    const QFileInfo info(path);
    if (!info.isFile())
        return stamp;
    stamp.exists_ = true;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QFile file(path);
    if (info.size() <= kDigestLimit && file.open(QIODevice::ReadOnly)) {
        hash.addData(file.read(kDigestLimit));
    } else {
        // Too large, or not readable: what the folder says of it.
        hash.addData(QByteArray::number(info.size()));
        hash.addData(QByteArray::number(info.lastModified().toMSecsSinceEpoch()));
    }
    stamp.digest_ = hash.result();
    return stamp;
}
