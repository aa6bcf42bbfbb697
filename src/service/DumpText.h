#pragma once

#include "protocol/QXProtocol.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class IServiceProgress;
class TSendReceive;

// The dumps without a window: flash bytes (function code 6, two bytes a value) or memory
// words (code 7) as up to 451 lines of eight values, each line "AAAA: VVVV VVVV …" in
// upper-case hexadecimal.
namespace DumpText {

constexpr std::int32_t kFlashDump = QXProtocol::kFnReadFlash;
constexpr std::int32_t kMemoryDump = QXProtocol::kFnReadProgram;
constexpr int kLines = 451;
constexpr int kValuesPerLine = 8;
constexpr int kRequests = kLines * kValuesPerLine;

struct Result {
    QStringList lines;
    // A request failed: the dump ends there, its line with the last value read (a line
    // without any is left out). The failed request returned no value of the device.
    bool fehler = false;
    std::uint16_t failedAddress = 0;
    // The caller stopped the dump; the line under way ends with the last value read.
    bool stopped = false;
    bool Complete() const { return !fehler && !stopped; }
};

// Runs the dump of `command`, handing every line to progress as it is complete.
Result Run(TSendReceive& link, std::int32_t command, IServiceProgress& progress);

// Four upper-case hexadecimal digits.
QString Hex4(std::uint16_t value);

// The dump as a text file: every line ended by a line feed.
QByteArray FileText(const QStringList& lines);

} // namespace DumpText
