#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The two file formats of the parameter sets, byte for byte as the Windows program writes
// them, so that set files and tree files can be exchanged between the two programs; and the
// file operations with the error codes the Windows program's file layer reports.

// One parameter set, in memory and (44 bytes, little-endian) on disk.
struct TNodeRec {
    bool Changed = false;
    std::int32_t OutputPegel = 0;
    std::int32_t MikrofonPegel1 = 0;
    std::int32_t MikrofonPegel2 = 0;
    std::int32_t QXStatus0 = 0;
    std::int32_t QXStatus1 = 0;
    std::int32_t QXStatus2 = 0;
    std::int32_t QXStatus3 = 0;
    std::int32_t QXStatus4 = 0;
    bool Default = false;
    std::uint32_t EndMarker = 0;

    bool operator==(const TNodeRec&) const = default;
};
using PNodeRec = TNodeRec*;

// One line of the tree file (137 bytes). The text stays in the file's code page here.
struct THLTreeList {
    std::int32_t Level = 0;
    QByteArray Text; // at most kTreeTextMax bytes

    bool operator==(const THLTreeList&) const = default;
};

namespace NodeFiles {

inline constexpr qsizetype kNodeRecSize = 44;
inline constexpr qsizetype kTreeLineSize = 137;
inline constexpr qsizetype kTreeTextMax = 128;
inline constexpr std::uint32_t kEndMarker = 0x5555AAAA;

// The error codes of the Windows program's file layer that matter here.
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kAccessDenied = 5;
inline constexpr int kReadError = 100;  // a read found fewer bytes than a record
inline constexpr int kWriteError = 101; // a write could not put all bytes
inline constexpr int kNotOpen = 103;    // an operation on a file that is not open

QByteArray EncodeNodeRec(const TNodeRec& rec);
// bytes holds at least kNodeRecSize bytes; only those are read.
TNodeRec DecodeNodeRec(QByteArrayView bytes);

QByteArray EncodeTreeLine(const THLTreeList& line);
// bytes holds at least kTreeLineSize bytes. A length byte past 128 is taken as 128.
THLTreeList DecodeTreeLine(QByteArrayView bytes);

// Reads the first record of an existing set file; a write-protected file is read as any
// other. code is that of the last failing step: 103 when the file could not be opened (the
// read and the close that follow fail too, and for anything but a regular file: FIFO, device,
// folder), 100 when it held fewer than 44 bytes; rec is valid only with code 0.
struct TNodeFileRead {
    int code = 0;
    TNodeRec rec;
};
TNodeFileRead ReadNodeFile(const QString& path);

// Replaces the set file by one holding rec (qx::WriteAtomically: the old file stays intact
// until the new one is complete, a link in its place is replaced, a write-protected file is
// left alone). Gives the code of the last failing step, 0 on success.
int WriteNodeFile(const QString& path, const TNodeRec& rec);

// A tree file larger than this is no list of sets (about 7600 lines) and is not read.
inline constexpr qint64 kTreeFileMax = 1024 * 1024;

enum class TreeFileProblem {
    None,
    Missing,    // no file: a new list
    TooLarge,   // more than kTreeFileMax bytes
    Unreadable, // no regular file, no permission to read, a read error
};

// Every whole line of a tree file; bytes after the last whole line are not read. A
// write-protected file is read as any other. Nothing when it cannot be read; problem then says
// why.
std::optional<std::vector<THLTreeList>> ReadTreeFile(const QString& path, TreeFileProblem* problem = nullptr);

// Replaces the tree file by one holding the lines, as WriteNodeFile does. Gives the system's
// error code of the failing operation, 0 on success.
int WriteTreeFile(const QString& path, const std::vector<THLTreeList>& lines);

// Puts a file that cannot be read as what it should be aside as "<path>.beschaedigt" (or
// "….beschaedigt2", … when that name is taken), so that writing the place loses nothing.
// Gives the name it got, or nothing when it could not be moved.
std::optional<QString> KeepDamaged(const QString& path);

// The German text the Windows program shows for a file error code of a set file.
QString IOErrorText(int code);
// The system's own German description of a failing file operation.
QString InOutErrorText(int code);

} // namespace NodeFiles
