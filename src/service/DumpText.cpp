/*
 * Reads the device value by value and lays the values out as hexadecimal text. Run asks the link
 * for one value per address, gathers the lines in a Result and hands each one to the progress
 * object, which can also end the dump. The Result keeps a failed request and a stop apart.
 */
#include "service/DumpText.h"

#include "link/QXSendReceiveUtil.h"
#include "service/ServiceProgress.h"

namespace DumpText {

Result Run(TSendReceive& link, std::int32_t command, IServiceProgress& progress)
{
    Result result;
    // Flash values are byte pairs: the address moves by two per value.
    const int step = command == kFlashDump ? 2 : 1;
    std::uint16_t address = 0;
    for (int line = 0; line < kLines && result.Complete(); ++line) {
        QString text = Hex4(address) + QLatin1Char(':');
        int values = 0;
        for (int i = 0; i < kValuesPerLine; ++i) {
            const std::uint16_t value =
                link.QX_Function(static_cast<std::uint16_t>(command), address, result.fehler);
            // The window closed (or Escape) while the device did not answer: a stop, no failure.
            if (result.fehler && (progress.StopRequested() || link.AbortedByUser())) {
                // Cleared so that the dump counts as stopped only and no failed address is
                // recorded.
                result.fehler = false;
                result.stopped = true;
                break;
            }
            // Taken before the address moves on, so it names the request that failed.
            if (result.fehler)
                result.failedAddress = address;
            address = static_cast<std::uint16_t>(address + step);
            progress.Step(address, value);
            if (result.fehler)
                break;
            text += QLatin1Char(' ') + Hex4(value);
            ++values;
            const bool last = line == kLines - 1 && i == kValuesPerLine - 1;
            // Not asked after the very last value: a stop that comes then leaves the dump
            // complete.
            if (!last && progress.StopRequested()) {
                result.stopped = true;
                break;
            }
        }
        if (values == 0)
            break;
        result.lines << text;
        progress.Line(text);
    }
    return result;
}

QString Hex4(std::uint16_t value)
{
    // Pads with zeros, then raises the digits: 26 becomes "001A".
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

QByteArray FileText(const QStringList& lines)
{
    QByteArray text;
    for (const QString& line : lines)
        text += line.toUtf8() + '\n';
    return text;
}

} // namespace DumpText
