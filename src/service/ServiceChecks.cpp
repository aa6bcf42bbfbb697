/*
 * Runs the device's single-value requests and memory comparisons over the link and words their
 * results. Both comparisons share one loop and differ only in function code and last address. The
 * loop's CompareResult carries the address, the reply and the reason for ending, from which the
 * text functions pick their message.
 */
#include "service/ServiceChecks.h"

#include "link/QXSendReceiveUtil.h"
#include "service/ServiceProgress.h"
#include <QCoreApplication>

namespace ServiceChecks {

namespace {

// Asks blocks from address 0 in steps of 32 until a block differs, the link fails, the
// caller stops, or `last` is passed.
CompareResult Compare(TSendReceive& link, std::uint16_t code, int last, IServiceProgress& progress)
{
    CompareResult result;
    do {
        result.reply = link.QX_Function(code, static_cast<std::uint16_t>(result.address), result.fehler);
        // Escape while the device did not answer: the user stopped at this block, the link
        // did not fail.
        if (result.fehler && progress.StopRequested()) {
            // Clearing the failure makes the closing text report a stop. Leaving before the
            // address advances keeps it on the block that got no answer.
            result.fehler = false;
            result.reply = 0;
            result.stopped = true;
            break;
        }
        // Advanced even after a failure or a difference, so the address then lies one step past
        // the block asked for; FailedAddress and DifferingAddress count back from there.
        result.address += kCompareStep;
        progress.Step(result.address, result.reply);
        // Asked only while another block is due, so an Escape after the last block or a differing
        // one does not turn a finished comparison into a stopped one.
        if (result.reply == 0 && result.address <= last && !result.fehler && progress.StopRequested())
            result.stopped = true;
    } while (result.reply == 0 && result.address <= last && !result.fehler && !result.stopped);
    return result;
}

} // namespace

SingleResult SingleValue(TSendReceive& link, std::uint16_t code)
{
    SingleResult result;
    // The value counts only when fehler is false, so callers test that first.
    result.value = link.QX_Function(code, 0, result.fehler);
    return result;
}

QString SingleValueText(std::uint16_t code, std::uint16_t value)
{
    QString prefix;
    switch (code) {
    case kFnMemoryTest:
        prefix = QCoreApplication::translate("ServiceChecks", "Ergebnis Speichertest: ");
        break;
    case kFnFlashChecksum: prefix = QCoreApplication::translate("ServiceChecks", "Crc Flash: "); break;
    default: prefix = QCoreApplication::translate("ServiceChecks", "Programmspeicherlänge: "); break;
    }
    return prefix + QString::number(value);
}

QString LinkFailureText()
{
    return QCoreApplication::translate("ServiceChecks", "Verbindungsfehler zum Quietrix");
}

CompareResult CompareFlashTmp(TSendReceive& link, IServiceProgress& progress)
{
    // The limit itself is still asked for: after block 8160 the address 8192 passes the loop's
    // test, and a run of equal blocks ends with the address at 8224.
    return Compare(link, kFnCompareFlashTemp, kFlashTempEnd, progress);
}

QString FlashTmpRunningText(int nextAddress, std::uint16_t reply)
{
    // With equal blocks this is simply the next address: 96 after block 64. A reply of 10 to that
    // block shows 86.
    return QStringLiteral("-- ") + QString::number(nextAddress - reply);
}

int CompareResult::DifferingAddress() const
{
    const int blockStart = address - kCompareStep;
    // For block 64 the address is 96: a reply of 10 gives 86, while a reply of 40 exceeds the
    // block and gives its start, 64.
    return reply <= kCompareStep ? address - reply : blockStart;
}

QString ClosingFailureText(const CompareResult& result)
{
    if (result.fehler)
        return LinkFailureText() + QCoreApplication::translate("ServiceChecks", " - Vergleich bei Adresse ") +
               QString::number(result.FailedAddress()) +
               QCoreApplication::translate("ServiceChecks", " abgebrochen");
    if (result.Differs())
        return QCoreApplication::translate("ServiceChecks", "Speicher verschieden ab Adresse: ") +
               QString::number(result.DifferingAddress());
    // No step is taken back here, unlike after a failure: the address is already the first block
    // not compared, either the unanswered one or the next one due.
    if (result.stopped)
        return QCoreApplication::translate("ServiceChecks", "Vergleich bei Adresse ") +
               QString::number(result.address) + QCoreApplication::translate("ServiceChecks", " abgebrochen");
    return QString();
}

QString FlashTmpClosingText(const CompareResult& result)
{
    if (!result.Equal())
        return ClosingFailureText(result);
    return QCoreApplication::translate("ServiceChecks", "Ende ") + QString::number(result.reply);
}

// The program comparison ends before the block at 4096: its last block starts at 4064.
CompareResult CompareFlashProgram(TSendReceive& link, IServiceProgress& progress)
{
    return Compare(link, kFnCompareFlashProgram, kFlashProgramEnd - 1, progress);
}

QString FlashProgramClosingText(const CompareResult& result)
{
    if (!result.Equal())
        return ClosingFailureText(result);
    return QCoreApplication::translate("ServiceChecks", "Speichervergleich OK, bis zur Adresse: ") +
           QString::number(result.address);
}

} // namespace ServiceChecks
