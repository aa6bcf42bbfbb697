/*
 * Gathers raw facts about the machine and turns them into the label texts of a system display.
 * ReadSystemFacts takes uname, the meminfo text and the counter's frequency but leaves the screen
 * empty, so a caller that wants it shown fills it in before DescribeSystem. DescribeSystem reads
 * nothing from the machine itself: it hands each part to its formatter, and a missing source
 * becomes a placeholder while the other labels keep their values.
 */
#include "SystemInfo.h"

#include "PerformanceCounter.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <sys/utsname.h>

#include <array>
#include <limits>
#include <utility>

namespace qx {

namespace {

const QString kUnknown = QStringLiteral("unbekannt");
// "unbekannt" has exactly nine letters, so a missing figure fills the same column as a number.
constexpr int kMemoryWidth = 9;

// A run of decimal digits without leading zeros, however long.
QString Decimal(const QString& digits)
{
    int first = 0;
    // Stops before the last digit, so "007" gives "7" and "000" still gives "0". Working on text
    // avoids the overflow a conversion to int could meet.
    while (first + 1 < digits.size() && digits[first] == u'0')
        ++first;
    return digits.mid(first);
}

// One "Key:  value [kB]" line of /proc/meminfo in bytes; empty when unreadable or too large.
std::optional<std::uint64_t> MemInfoBytes(const QByteArray& value)
{
    // simplified() folds the padding: "   16384 kB" becomes two parts and yields 16777216. A blank
    // value leaves one empty part, which fails the conversion below.
    const QList<QByteArray> parts = value.simplified().split(' ');
    bool ok = false;
    const std::uint64_t number = parts.value(0).toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    if (parts.size() == 1)
        return number;
    if (parts.size() != 2 || parts[1].toLower() != "kb")
        return std::nullopt;
    // Checked before multiplying, since unsigned arithmetic would wrap round silently and show a
    // small, believable figure.
    if (number > std::numeric_limits<std::uint64_t>::max() / 1024)
        return std::nullopt;
    return number * 1024;
}

} // namespace

std::optional<int> ProcessorTypeOf(const QString& machine)
{
    // Names must match exactly, case included. For one not listed, such as "aarch64", the result
    // is empty and DescribeSystem shows the machine name itself.
    static const std::array<std::pair<const char*, int>, 8> kTypes = {{
        {"x86_64", 8664},
        {"amd64", 8664},
        {"i386", 386},
        {"i486", 486},
        {"i586", 586},
        {"i686", 586},
        {"ia64", 2200},
        {"alpha", 21064},
    }};
    for (const auto& [name, type] : kTypes) {
        if (machine == QLatin1String(name))
            return type;
    }
    return std::nullopt;
}

QString ProcessorName(int processorType)
{
    // clang-format off
    switch (processorType) {
    case 386: return QStringLiteral("Intel 386");
    case 486: return QStringLiteral("Intel 486");
    case 586: return QStringLiteral("Intel Pentium");
    case 601: return QStringLiteral("PPC 601");
    case 603: return QStringLiteral("PPC 603");
    case 604: return QStringLiteral("PPC 604");
    case 620: return QStringLiteral("PPC 620");
    case 2000: return QStringLiteral("MIPS R2000");
    case 3000: return QStringLiteral("MIPS R3000");
    case 4000: return QStringLiteral("MIPS R4000");
    case 21064: return QStringLiteral("Alpha 21064");
    // 8664 and 2200 have no case above, so x86_64 with a frequency of 1000 reads "8664  (1000)".
    default: return QString::number(processorType);
    }
    // clang-format on
}

QString PerformanceFrequency(std::int64_t countsPerSecond)
{
    return QStringLiteral("  (") + QString::number(countsPerSecond) + u')';
}

QString OSName(const std::optional<UnameFacts>& uname)
{
    static const QRegularExpression kVersion(QStringLiteral("^(\\d+)(?:\\.(\\d+))?"));
    const auto match = uname ? kVersion.match(uname->release) : QRegularExpressionMatch();
    // Covers both a missing uname and a release that does not start with a digit.
    if (!match.hasMatch())
        return QCoreApplication::translate("SystemInfo", "Linux (Version unbekannt)");
    // "6.1.0-18-amd64" gives "Linux 6.1"; a bare "6" has no second group and gives "Linux 6.0".
    const QString minor = match.captured(2).isEmpty() ? QStringLiteral("0") : Decimal(match.captured(2));
    return QStringLiteral("Linux ") + Decimal(match.captured(1)) + u'.' + minor;
}

QString ScreenResolution(const std::optional<ScreenFacts>& screen)
{
    if (!screen)
        return kUnknown;
    return QString::number(screen->width) + u'x' + QString::number(screen->height);
}

QString BitsPerPixel(const std::optional<ScreenFacts>& screen)
{
    return screen ? QString::number(screen->bitsPerPixel) : kUnknown;
}

MemoryStatus ParseMemInfo(const QByteArray& text)
{
    MemoryStatus status;
    std::optional<std::uint64_t> memFree;
    const std::array<std::pair<const char*, std::optional<std::uint64_t>*>, 5> keys = {{
        {"MemTotal", &status.totalPhys},
        {"MemAvailable", &status.availPhys},
        {"MemFree", &memFree},
        {"SwapTotal", &status.totalPageFile},
        {"SwapFree", &status.availPageFile},
    }};
    for (const QByteArray& line : text.split('\n')) {
        const int colon = line.indexOf(':');
        // Skips lines without a colon or with nothing before it, including the empty piece after
        // the final newline.
        if (colon <= 0)
            continue;
        const QByteArray key = line.left(colon).trimmed();
        for (const auto& [name, target] : keys) {
            // The first readable value of a key wins. An unreadable one leaves the target empty,
            // so a later line with the same key can still fill it.
            if (key == name && !*target)
                *target = MemInfoBytes(line.mid(colon + 1));
        }
    }
    // Kernels before 3.14 do not estimate the available memory; free memory comes closest.
    if (!status.availPhys)
        status.availPhys = memFree;
    return status;
}

QString MemoryFigure(const std::optional<std::uint64_t>& bytes)
{
    const QString text = bytes ? QString::number(*bytes >> 10) : kUnknown;
    // Pads but never cuts: a figure of ten digits stays whole and makes the text wider.
    return text.rightJustified(kMemoryWidth, u' ');
}

SystemTexts DescribeSystem(const SystemFacts& facts)
{
    SystemTexts texts;
    const QString machine = facts.uname ? facts.uname->machine : QString();
    if (const auto type = ProcessorTypeOf(machine))
        texts.processor = ProcessorName(*type);
    else
        texts.processor = machine.isEmpty() ? kUnknown : machine;
    texts.processor += PerformanceFrequency(facts.counterFrequency);
    texts.os = OSName(facts.uname);
    texts.resolution = ScreenResolution(facts.screen);
    texts.bitsPerPixel = BitsPerPixel(facts.screen);
    // Without the meminfo text the default status has four empty figures, and each is then shown
    // as unknown.
    const MemoryStatus memory = facts.meminfo ? ParseMemInfo(*facts.meminfo) : MemoryStatus();
    texts.physTotal = MemoryFigure(memory.totalPhys);
    texts.physAvail = MemoryFigure(memory.availPhys);
    texts.swapTotal = MemoryFigure(memory.totalPageFile);
    texts.swapAvail = MemoryFigure(memory.availPageFile);
    return texts;
}

SystemFacts ReadSystemFacts(const QString& meminfoPath)
{
    SystemFacts facts;
    struct utsname names {};
    if (::uname(&names) == 0) {
        facts.uname = UnameFacts{QString::fromLocal8Bit(names.sysname), QString::fromLocal8Bit(names.release),
                                 QString::fromLocal8Bit(names.machine)};
    }
    QFile meminfo(meminfoPath);
    // /proc files report size 0: read to the end rather than by size.
    if (meminfo.open(QIODevice::ReadOnly))
        facts.meminfo = meminfo.readAll();
    SteadyCounter counter;
    // A failed query shows as "  (0)" behind the processor, not as unknown.
    if (!counter.Frequency(facts.counterFrequency))
        facts.counterFrequency = 0;
    return facts;
}

} // namespace qx
