#pragma once

#include <QByteArray>
#include <QString>

// What a file held when the program last read or wrote it. Another program (qxctl, an editor,
// a synchronised copy of the data folder) may write the same file meanwhile; comparing the
// stamp taken then with the file's stamp now tells whether it did, before its file is
// overwritten.
class FileStamp {
public:
    // A stamp of "no file here".
    FileStamp() = default;
    // The file as it is now. Anything but a regular file counts as no file.
    static FileStamp Of(const QString& path);

    bool Exists() const { return exists_; }
    bool operator==(const FileStamp&) const = default;

private:
    bool exists_ = false;
    // The content's digest: a rewrite that keeps every byte is no change.
    QByteArray digest_;
};
