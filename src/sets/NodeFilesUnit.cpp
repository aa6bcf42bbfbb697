#include "NodeFilesUnit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include "platform/RegularFile.h"

#include <cerrno>
#include <string>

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
std::int32_t TNodeRec::*const kValues[] = {
    &TNodeRec::OutputPegel, &TNodeRec::MikrofonPegel1, &TNodeRec::MikrofonPegel2, &TNodeRec::QXStatus0,
    &TNodeRec::QXStatus1,   &TNodeRec::QXStatus2,      &TNodeRec::QXStatus3,      &TNodeRec::QXStatus4,
};

template <typename T> void Put(QByteArray& bytes, int offset, T value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

template <typename T> T Get(QByteArrayView bytes, int offset)
{
    return qFromLittleEndian<T>(bytes.data() + offset);
}

// Why a file could not be made, as the Windows program's system would report it: a folder on
// the way that is missing (or is no folder) is "path not found", anything else (no
// permission, a folder in the file's place) "access denied".
int OpenFailureCode(int error)
{
    return error == ENOENT || error == ENOTDIR ? kPathNotFound : kAccessDenied;
}

// The bytes could not all be put on the disk; anything else failed before or after.
bool IsWriteError(int error)
{
    return error == ENOSPC || error == EDQUOT || error == EFBIG || error == EIO;
}

// Only a regular file is read: a FIFO or a device in a file's place would block the read
// (and with it the start) for ever, or give endless bytes.
bool IsRegularFile(const QString& path)
{
    return QFileInfo(path).isFile();
}

std::string Native(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// The one writer of set and tree files: gives 0, or the errno of the failing step.
int Replace(const QString& path, const QByteArray& bytes)
{
    switch (qx::WriteAtomically(
        Native(path), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
    case qx::WriteOutcome::Ok: return 0;
    case qx::WriteOutcome::NotRegular: return EISDIR;
    case qx::WriteOutcome::Failed: break;
    }
    return errno != 0 ? errno : EIO;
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
    const auto length =
        std::min<qsizetype>(static_cast<std::uint8_t>(bytes[kTextLengthOffset]), kTreeTextMax);
    line.Text = bytes.sliced(kTextOffset, length).toByteArray();
    return line;
}

TNodeFileRead ReadNodeFile(const QString& path)
{
    QFile file(path);
    if (!IsRegularFile(path) || !file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly))
        return {kNotOpen, {}};
    const QByteArray bytes = file.read(kNodeRecSize);
    if (bytes.size() < kNodeRecSize)
        return {kReadError, {}};
    return {0, DecodeNodeRec(bytes)};
}

int WriteNodeFile(const QString& path, const TNodeRec& rec)
{
    const int error = Replace(path, EncodeNodeRec(rec));
    if (error == 0)
        return 0;
    // What could not be made, or put in place, was never open.
    return IsWriteError(error) ? kWriteError : kNotOpen;
}

std::optional<std::vector<THLTreeList>> ReadTreeFile(const QString& path, TreeFileProblem* problem)
{
    TreeFileProblem why = TreeFileProblem::None;
    std::string bytes;
    switch (qx::ReadRegularFile(Native(path), kTreeFileMax, bytes)) {
    case qx::ReadOutcome::Ok: break;
    case qx::ReadOutcome::Missing: why = TreeFileProblem::Missing; break;
    case qx::ReadOutcome::TooLarge: why = TreeFileProblem::TooLarge; break;
    case qx::ReadOutcome::NotRegular:
    case qx::ReadOutcome::Failed: why = TreeFileProblem::Unreadable; break;
    }
    if (problem)
        *problem = why;
    if (why != TreeFileProblem::None)
        return std::nullopt;
    std::vector<THLTreeList> lines;
    const QByteArrayView all(bytes.data(), static_cast<qsizetype>(bytes.size()));
    for (qsizetype at = 0; at + kTreeLineSize <= all.size(); at += kTreeLineSize)
        lines.push_back(DecodeTreeLine(all.sliced(at, kTreeLineSize)));
    return lines;
}

int WriteTreeFile(const QString& path, const std::vector<THLTreeList>& lines)
{
    QByteArray bytes;
    for (const auto& line : lines)
        bytes += EncodeTreeLine(line);
    const int error = Replace(path, bytes);
    if (error == 0)
        return 0;
    return IsWriteError(error) ? kWriteError : OpenFailureCode(error);
}

std::optional<QString> KeepDamaged(const QString& path)
{
    // QFile::rename never replaces a file already there: an older damaged file stays too.
    QString kept = path + QStringLiteral(".beschaedigt");
    for (int n = 2; n < 1000; ++n) {
        const bool taken = QFileInfo::exists(kept) || QFileInfo(kept).isSymLink();
        if (!taken)
            return QFile::rename(path, kept) ? std::optional<QString>(kept) : std::nullopt;
        kept = path + QStringLiteral(".beschaedigt") + QString::number(n);
    }
    return std::nullopt;
}

QString IOErrorText(int code)
{
    // clang-format off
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
    // clang-format on
}

QString InOutErrorText(int code)
{
    // clang-format off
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
    // clang-format on
}

} // namespace NodeFiles
