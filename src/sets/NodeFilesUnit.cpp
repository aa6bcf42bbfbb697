#include "NodeFilesUnit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>

namespace NodeFiles {

namespace {

constexpr int kChangedOffset = 0;
constexpr int kValuesOffset = 4;
constexpr int kDefaultOffset = 36;
constexpr int kMarkerOffset = 40;
constexpr int kLevelOffset = 4;
constexpr int kTextLengthOffset = 8;
constexpr int kTextOffset = 9;

// The record's eight integers in file order.
std::int32_t TNodeRec::* const kValues[] = {
    &TNodeRec::OutputPegel, &TNodeRec::MikrofonPegel1, &TNodeRec::MikrofonPegel2,
    &TNodeRec::QXStatus0,   &TNodeRec::QXStatus1,      &TNodeRec::QXStatus2,
    &TNodeRec::QXStatus3,   &TNodeRec::QXStatus4,
};

template <typename T>
void Put(QByteArray& bytes, int offset, T value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

template <typename T>
T Get(QByteArrayView bytes, int offset)
{
    return qFromLittleEndian<T>(bytes.data() + offset);
}

// Why a file could not be opened, as the Windows program's system would report it: a folder
// on the way that is missing (or is no folder) is "path not found", a missing file "file not
// found", anything else (no permission, a folder in the file's place) "access denied".
int OpenFailureCode(const QString& path)
{
    const QFileInfo file(path);
    if (!file.absoluteDir().exists())
        return kPathNotFound;
    if (!file.exists())
        return kFileNotFound;
    return kAccessDenied;
}

// Writes the bytes and pushes them out of the buffer. Qt 6.4's commit would rename a file over
// the old one even when its last buffered bytes could not be written, so they are flushed and
// checked first; on failure the new file is dropped and the old one stays.
bool WriteAll(QSaveFile& file, const QByteArray& bytes)
{
    if (file.write(bytes) == bytes.size() && file.flush())
        return true;
    file.cancelWriting();
    return false;
}

// Only a regular file is read: a FIFO or a device in a file's place would block the read
// (and with it the start) for ever, or give endless bytes.
bool IsRegularFile(const QString& path)
{
    return QFileInfo(path).isFile();
}

// A file is replaced as itself: a symbolic link in its place is removed and a file written
// there, so no write ever reaches a file outside the data folder that the link points to.
bool DropLink(const QString& path)
{
    return !QFileInfo(path).isSymLink() || QFile::remove(path);
}

} // namespace

QByteArray EncodeNodeRec(const TNodeRec& rec)
{
    QByteArray bytes(kNodeRecSize, '\0');
    bytes[kChangedOffset] = rec.Changed ? 1 : 0;
    int offset = kValuesOffset;
    for (auto field : kValues) {
        Put(bytes, offset, rec.*field);
        offset += 4;
    }
    bytes[kDefaultOffset] = rec.Default ? 1 : 0;
    Put(bytes, kMarkerOffset, rec.EndMarker);
    return bytes;
}

TNodeRec DecodeNodeRec(QByteArrayView bytes)
{
    TNodeRec rec;
    rec.Changed = bytes[kChangedOffset] != 0;
    int offset = kValuesOffset;
    for (auto field : kValues) {
        rec.*field = Get<std::int32_t>(bytes, offset);
        offset += 4;
    }
    rec.Default = bytes[kDefaultOffset] != 0;
    rec.EndMarker = Get<std::uint32_t>(bytes, kMarkerOffset);
    return rec;
}

QByteArray EncodeTreeLine(const THLTreeList& line)
{
    QByteArray bytes(kTreeLineSize, '\0');
    Put(bytes, kLevelOffset, line.Level);
    const QByteArray text = line.Text.left(kTreeTextMax);
    bytes[kTextLengthOffset] = static_cast<char>(text.size());
    std::copy(text.begin(), text.end(), bytes.begin() + kTextOffset);
    return bytes;
}

THLTreeList DecodeTreeLine(QByteArrayView bytes)
{
    THLTreeList line;
    line.Level = Get<std::int32_t>(bytes, kLevelOffset);
    const auto length = std::min<qsizetype>(static_cast<std::uint8_t>(bytes[kTextLengthOffset]), kTreeTextMax);
    line.Text = bytes.sliced(kTextOffset, length).toByteArray();
    return line;
}

TNodeFileRead ReadNodeFile(const QString& path)
{
    QFile file(path);
    if (!IsRegularFile(path) || !file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return {kNotOpen, {}};
    const QByteArray bytes = file.read(kNodeRecSize);
    if (bytes.size() < kNodeRecSize)
        return {kReadError, {}};
    return {0, DecodeNodeRec(bytes)};
}

int WriteNodeFile(const QString& path, const TNodeRec& rec)
{
    QSaveFile file(path);
    if (!DropLink(path) || !file.open(QIODevice::WriteOnly))
        return kNotOpen;
    if (!WriteAll(file, EncodeNodeRec(rec)))
        return kWriteError;
    // What is left to fail is putting the new file in place: it could not be created.
    return file.commit() ? 0 : kNotOpen;
}

std::optional<std::vector<THLTreeList>> ReadTreeFile(const QString& path)
{
    QFile file(path);
    if (!IsRegularFile(path) || !file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return std::nullopt;
    const qint64 count = file.size() / kTreeLineSize;
    std::vector<THLTreeList> lines;
    for (qint64 i = 0; i < count; ++i) {
        const QByteArray bytes = file.read(kTreeLineSize);
        if (bytes.size() < kTreeLineSize)
            return std::nullopt;
        lines.push_back(DecodeTreeLine(bytes));
    }
    return lines;
}

int WriteTreeFile(const QString& path, const std::vector<THLTreeList>& lines)
{
    QSaveFile file(path);
    if (!DropLink(path))
        return kAccessDenied;
    if (!file.open(QIODevice::WriteOnly))
        return OpenFailureCode(path);
    QByteArray bytes;
    for (const auto& line : lines)
        bytes += EncodeTreeLine(line);
    if (!WriteAll(file, bytes))
        return kWriteError;
    return file.commit() ? 0 : OpenFailureCode(path);
}

QString IOErrorText(int code)
{
    switch (code) {
    case 100: return QCoreApplication::translate("NodeFilesUnit", "Fehler beim Lesen vom Datenträger");
    case 101: return QCoreApplication::translate("NodeFilesUnit", "Fehler beim Schreiben auf Datenträger");
    case 102: return QCoreApplication::translate("NodeFilesUnit", "Dateivariable ist keiner Datei zugewiesen");
    case 103: return QCoreApplication::translate("NodeFilesUnit", "Datei nicht geöffnet");
    case 104: return QCoreApplication::translate("NodeFilesUnit", "Datei wurde nicht für Eingabe geöffnet");
    case 105: return QCoreApplication::translate("NodeFilesUnit", "Datei wurde nicht für Ausgabe geöffnet");
    case 106: return QCoreApplication::translate("NodeFilesUnit", "Ungültiges numerisches Format");
    default: return QCoreApplication::translate("NodeFilesUnit", "unbekannter Fehler");
    }
}

QString InOutErrorText(int code)
{
    switch (code) {
    case 2: return QCoreApplication::translate("NodeFilesUnit", "Datei nicht gefunden");
    case 3: return QCoreApplication::translate("NodeFilesUnit", "Ungültiger Dateiname");
    case 4: return QCoreApplication::translate("NodeFilesUnit", "Zu viele geöffnete Dateien");
    case 5: return QCoreApplication::translate("NodeFilesUnit", "Dateizugriff verweigert");
    case 100: return QCoreApplication::translate("NodeFilesUnit", "Versuch hinter dem Dateiende zu lesen");
    case 101: return QCoreApplication::translate("NodeFilesUnit", "Festplatte voll");
    case 106: return QCoreApplication::translate("NodeFilesUnit", "Ungültige numerische Eingabe");
    default:
        return QCoreApplication::translate("NodeFilesUnit", "E/A-Fehler %1").arg(code);
    }
}

} // namespace NodeFiles
