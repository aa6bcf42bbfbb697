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

    // Opens the file for appending; false when it cannot be written.
    bool Open(const QString& path);
    bool IsOpen() const { return file_.isOpen(); }
    void Append(const Record& record);

private:
    QFile file_;
};
