#pragma once

#include <QFile>
#include <QString>

#include <optional>

// --log FILE: the traceability record a production line keeps. One CSV line per device-changing
// command: time, serial number, program version before and after, command and result.
class CtlLog {
public:
    struct Record {
        std::optional<int> serial;
        std::optional<int> programBefore;
        std::optional<int> programAfter;
        QString command;
        QString result;
    };

    // Opens the file for appending, only a regular file or a new one; false when it cannot
    // be written.
    bool Open(const QString& path);
    bool IsOpen() const { return file_.isOpen(); }
    const QString& Path() const { return path_; }
    // Writes the line and pushes it to the file; false when it did not get there whole.
    bool Append(const Record& record);

private:
    QFile file_;
    QString path_;
};
