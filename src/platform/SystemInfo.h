#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// The facts about this PC that the About box shows, formed from raw inputs (uname, the text
// of /proc/meminfo, the screen) so any odd value can be fed in.
namespace qx {

struct UnameFacts {
    QString sysname; // "Linux"
    QString release; // "6.1.0-18-amd64"
    QString machine; // "x86_64"
};

struct ScreenFacts {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
};

// What is known; a missing part is an unreadable source.
struct SystemFacts {
    std::optional<UnameFacts> uname;
    std::optional<QByteArray> meminfo;
    std::optional<ScreenFacts> screen;
    std::int64_t counterFrequency = 0; // counts per second
};

// Physical memory and swap in bytes; a figure the text lacks stays empty.
struct MemoryStatus {
    std::optional<std::uint64_t> totalPhys;
    std::optional<std::uint64_t> availPhys;
    std::optional<std::uint64_t> totalPageFile;
    std::optional<std::uint64_t> availPageFile;
};

// The texts of the About box's system labels.
struct SystemTexts {
    QString processor;                                  // ProcessorName + PerformanceFrequency
    QString os;                                         // OSName
    QString resolution;                                 // ScreenResolution
    QString bitsPerPixel;                               // BitsPerPixel
    QString physTotal, physAvail, swapTotal, swapAvail; // 9 characters each
};

// The Windows processor type of an architecture uname names: x86_64 gives 8664 (the
// platform's number for 64-bit x86), i686 the Pentium's 586. Empty when Windows has none.
std::optional<int> ProcessorTypeOf(const QString& machine);
// "Intel 386" ... "Alpha 21064" for the known types, else the number in decimal.
QString ProcessorName(int processorType);
// "  (" + counts per second + ")".
QString PerformanceFrequency(std::int64_t countsPerSecond);
// Linux has no platform id: "Linux" and the kernel version as major.minor.
QString OSName(const std::optional<UnameFacts>& uname);
QString ScreenResolution(const std::optional<ScreenFacts>& screen);
QString BitsPerPixel(const std::optional<ScreenFacts>& screen);

// MemTotal, MemAvailable (MemFree on old kernels), SwapTotal and SwapFree of /proc/meminfo.
MemoryStatus ParseMemInfo(const QByteArray& text);
// Bytes / 1024, remainder dropped, padded on the left to 9 characters; "unbekannt" without.
QString MemoryFigure(const std::optional<std::uint64_t>& bytes);

SystemTexts DescribeSystem(const SystemFacts& facts);

// uname and /proc/meminfo of this machine; the screen is the window's business.
SystemFacts ReadSystemFacts(const QString& meminfoPath = QStringLiteral("/proc/meminfo"));

} // namespace qx
