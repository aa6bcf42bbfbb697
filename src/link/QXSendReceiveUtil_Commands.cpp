/*
 * Turns each device command into a command byte and a value and interprets the word that comes
 * back. The wiper and register commands ask the node service first, and only when it declines does
 * a frame go over the port through StandardExchange, which does the retrying. WtPrgCode instead
 * runs its own retry loop around Attempt, and PrimaryBoot drives the port lines directly, without
 * frames or check values. Writes are judged by their echo: StoreWiper and ChangeWiper compare the
 * returned level with the wanted one.
 */
#include "link/DeviceFlags.h"
#include "link/LinkLog.h"
#include "link/PotiName.h"
#include "link/QXSendReceiveUtil.h"
#include "protocol/QXProtocol.h"

#include <QCoreApplication>

namespace {

// All command-byte arithmetic is taken in 8 bits: a code above 15 loses its high bits.
std::uint8_t CommandByte(unsigned poti, unsigned reg, unsigned type)
{
    // poti 2 with reg 1 gives 144 plus the type. A poti of 4 would wrap to 0 and address
    // potentiometer 0, and a type above 15 would carry into the register bits.
    return static_cast<std::uint8_t>(poti * 64u + reg * 16u + type);
}

std::uint8_t CodeByte(unsigned code, unsigned type)
{
    return static_cast<std::uint8_t>(code * 16u + type);
}

// Keeps the poll timer off for one scope and switches it on again on every return path. The
// destructor calls TimerOn without asking whether the timer ran before; copying is barred because
// a copy would call it a second time.
class TimerOffScope {
public:
    explicit TimerOffScope(IPollTimer* timer)
        : timer_(timer)
    {
        if (timer_)
            timer_->TimerOff();
    }
    ~TimerOffScope()
    {
        if (timer_)
            timer_->TimerOn();
    }
    TimerOffScope(const TimerOffScope&) = delete;
    TimerOffScope& operator=(const TimerOffScope&) = delete;

private:
    IPollTimer* timer_;
};

} // namespace

std::uint8_t TSendReceive::ReadWCR(std::uint8_t poti, bool& fehler)
{
    fehler = false;
    int stored = 0;
    if (services_.nodes && services_.nodes->WCRFromNode(poti, stored))
        return static_cast<std::uint8_t>(stored & 0xFF);
    std::uint16_t answer = 0;
    if (!StandardExchange(CommandByte(poti, 0, QXProtocol::kReadWCR), QXProtocol::kReadWCRValue, 1, answer)) {
        // On failure the result is 0, which is also a valid level, so callers must look at fehler.
        fehler = true;
        return 0;
    }
    return static_cast<std::uint8_t>(answer & 0xFF);
}

std::int32_t TSendReceive::WriteWCR(std::uint8_t poti, int wert)
{
    if (services_.nodes && services_.nodes->WCRToNode(poti, wert)) {
        int stored = 0;
        services_.nodes->WCRFromNode(poti, stored);
        return stored;
    }
    std::uint16_t answer = 0;
    // Only six bits go out, so 70 would be sent as 6; the node path above gets wert unmasked.
    const auto value = static_cast<std::uint16_t>(wert & 0x3F);
    if (!StandardExchange(CommandByte(poti, 0, QXProtocol::kWriteWCR), value, 1, answer))
        return -1;
    // An answer lies in 0..65535, so it cannot be mistaken for the -1 of a failed exchange.
    return answer;
}

std::int32_t TSendReceive::ReadReg(std::uint8_t poti, std::uint8_t reg, bool& fehler)
{
    fehler = false;
    int stored = 0;
    if (services_.nodes && services_.nodes->WertFromNode(poti, reg, stored))
        return stored;
    std::uint16_t answer = 0;
    if (!StandardExchange(CommandByte(poti, reg, QXProtocol::kReadReg), 0, 1, answer)) {
        fehler = true;
        return -1;
    }
    // Bit 15 is dropped, which leaves 0..32767.
    return answer & 0x7FFF;
}

std::int32_t TSendReceive::WriteQXStat(std::uint8_t poti, std::uint8_t reg, std::uint16_t wert,
                                       bool& QXConnect)
{
    QXConnect = true;
    if (services_.nodes && services_.nodes->WertToNode(poti, reg, wert)) {
        int stored = 0;
        services_.nodes->WertFromNode(poti, reg, stored);
        return stored;
    }
    std::uint16_t answer = 0;
    // The device gets the low byte only: 0x1FF is sent as 0xFF. The node above receives the full
    // word.
    const auto value = static_cast<std::uint16_t>(wert & 0xFF);
    if (!StandardExchange(CommandByte(poti, reg, QXProtocol::kWriteReg), value, 1, answer)) {
        QXConnect = false;
        return -1;
    }
    return answer & 0x7FFF;
}

std::int32_t TSendReceive::WriteXFR(std::uint8_t poti, std::uint8_t reg)
{
    // With a node taking the transfer, the wiper level is returned in place of the device's
    // answer, so StoreWiper can compare both alike.
    if (services_.nodes && services_.nodes->XFRToNode()) {
        int stored = 0;
        services_.nodes->WCRFromNode(poti, stored);
        return stored;
    }
    std::uint16_t answer = 0;
    if (!StandardExchange(CommandByte(poti, reg, QXProtocol::kWriteXFR), 0, 1, answer))
        return -1;
    return answer & 0x7FFF;
}

bool TSendReceive::StoreWiper(std::uint8_t poti, int level)
{
    const bool stored = WriteXFR(poti, 0) == level;
    // The wait follows a failed transfer too, so the next command does not reach an EEPROM that
    // may still be writing.
    WaitFor_E2Rom_Rdy();
    return stored;
}

QString TSendReceive::StoreWipers(const std::vector<std::pair<int, int>>& levels)
{
    QString failed;
    for (const auto& [poti, level] : levels) {
        if (!StoreWiper(static_cast<std::uint8_t>(poti), level))
            failed += PotiName(poti);
    }
    if (failed.isEmpty())
        return {};
    return QCoreApplication::translate(
               "TSendReceive", "Permanente Abspeicherung für das Potentiometer \r%1ist fehlgeschlagen")
        .arg(failed);
}

QString TSendReceive::NotConnectedText()
{
    return QCoreApplication::translate("TSendReceive",
                                       "Entweder ist der Quietrix nicht angeschlossen \roder es liegt ein "
                                       "Übertragungsfehler vor. In diesem Fall wiederholen Sie bitte den "
                                       "letzten Vorgang!");
}

std::uint16_t TSendReceive::QX_Function(std::uint16_t cmd, std::uint16_t wert, bool& fehler)
{
    fehler = false;
    std::uint16_t answer = 0;
    // No node is asked here. A cmd above 15 loses its high bits in CodeByte, and since 0 can also
    // be a real answer, fehler alone tells failure.
    if (!StandardExchange(CodeByte(cmd, QXProtocol::kFunction), wert, 1, answer)) {
        fehler = true;
        return 0;
    }
    return answer;
}

std::uint16_t TSendReceive::WtPrgCode(std::uint16_t PrgCode, std::uint16_t Poly, std::uint16_t Commando,
                                      std::uint16_t maxcnt, std::int32_t timeout, bool& fehler)
{
    std::uint16_t result = 1;
    fehler = false;
    // Called from an event handler during a send, this gives up before touching the port.
    if (pumping_) {
        fehler = true;
        return result;
    }
    Operation operation(*this);
    bool success = false;
    // maxcnt counts the retries, not the attempts: 3 allows up to four frames. The counter is
    // wider than maxcnt, so even 65535 ends the loop.
    for (unsigned counter = 0; !success && counter <= maxcnt; ++counter) {
        result = 1;
        // StandardExchange sets the same field to its own limit, so it is set before each attempt
        // here.
        TimeOut_us = timeout;
        // The word travels XORed with Poly: 0x1234 with 0x00FF goes out as 0x12CB.
        const auto value = static_cast<std::uint16_t>(PrgCode ^ Poly);
        switch (Attempt(CodeByte(Commando, QXProtocol::kPrgCode), value, 1)) {
        case AttemptResult::Ok:
            result = AnswerWord();
            success = true;
            break;
        case AttemptResult::BadCheck:
            qCDebug(lcLink).noquote() << QStringLiteral("program word attempt %1 failed").arg(counter + 1);
            ++PrgCodeErrors;
            // The command stays as it is after a bad check; only a missing answer switches it, and
            // then for all remaining attempts.
            ClockPulses(128);
            break;
        case AttemptResult::NoAnswer:
            qCDebug(lcLink).noquote() << QStringLiteral("program word attempt %1 failed").arg(counter + 1);
            ClockPulses(128);
            // The device lost the frame: the retries tell it so.
            Commando = QXProtocol::kPrgRepeat;
            break;
        }
        // A stop by the user takes effect between attempts, never after a success.
        if (!success && AbortedByUser())
            break;
    }
    fehler = !success;
    return result;
}

std::int32_t TSendReceive::PrimaryBoot(const std::uint8_t* buffer, int FileLength)
{
    // Checked before any line is driven, so this return leaves the port as it was found.
    if (In(statusAddr_) & kStatusBusy)
        return kBootNoVoltage;
    Operation operation(*this);
    Out(dataAddr_, PortLines::kDataIdle);
    PerformanceDelay();
    ResetPulse();
    if (!WaitAckHigh())
        return kBootTimeout;
    Out(controlAddr_, PortLines::kAutoFeed | PortLines::kStrobe);
    bool ok = true;
    // Each byte is one handshake: acknowledge low, strobe dropped, acknowledge high, byte put out,
    // strobe set again. The byte must be on the lines before the strobe returns.
    for (int i = 0; i < FileLength && ok; ++i) {
        ok = WaitAckLow();
        if (!ok)
            break;
        Out(controlAddr_, PortLines::kAutoFeed);
        ok = WaitAckHigh();
        if (!ok)
            break;
        // The data lines carry the inverted byte.
        Out(dataAddr_, static_cast<std::uint8_t>(buffer[i] ^ 0xFF));
        Out(controlAddr_, PortLines::kAutoFeed | PortLines::kStrobe);
    }
    // The last byte is confirmed only by this further low acknowledge, since the loop checks a
    // byte at the start of the next round. With FileLength 0 it is the only wait after the reset
    // handshake.
    if (ok)
        ok = WaitAckLow();
    ParallelPortNeutralstellung();
    return ok ? kBootOk : kBootTimeout;
}

bool TSendReceive::ChangeWiper(std::uint8_t poti, int wert)
{
    // Declared before the operation and so destroyed after it: the timer comes back only once the
    // operation has ended.
    TimerOffScope timerOff(services_.timer);
    Operation operation(*this);
    bool connected = false;
    std::int32_t echo = -1;
    for (int attempt = 0; attempt < 4; ++attempt) {
        // The live poll serves as the connection test; a selected stored set counts as connected
        // without one. The write goes out even when the poll failed, but then no further round
        // follows.
        connected = StoredSetSelected() ? true : ReadQXWerte();
        echo = WriteWCR(poti, wert);
        if (!connected || echo == wert)
            break;
    }
    // The delayed store is told only of a level that was echoed correctly. A connected device with
    // a wrong echo, or with -1 from a failed write, gets the error text, while a missing
    // connection is reported by the return value alone.
    if (connected && echo == wert) {
        if (services_.delayedStore)
            services_.delayedStore->Setzen(poti, static_cast<std::uint16_t>(wert));
    } else if (connected) {
        ReportError(QCoreApplication::translate("TSendReceive",
                                                "Fehler Im Quietrix: Potentiometer für \r%1entspricht nicht "
                                                "dem Vorgabewert")
                        .arg(PotiName(poti)));
    }
    return connected;
}

bool TSendReceive::ExchangeLiveValues(bool mfInp)
{
    const std::uint8_t command =
        mfInp ? QXProtocol::kLiveValues
              : static_cast<std::uint8_t>(QXProtocol::kLiveValues | QXProtocol::kVariantFlag);
    WorkScope poll(*this, Work::LivePoll);
    // Only needed as an argument: callers take all three words from QxWCRDaten11 through LiveWord.
    std::uint16_t first = 0;
    return StandardExchange(command, 0, 3, first);
}

bool TSendReceive::ReadQXWerte()
{
    ReadingDevice = true;
    // Without a live display the exchange still runs, with the variant flag set, so ChangeWiper
    // can use it as a test.
    const bool mfInp = services_.live ? services_.live->MFInp() : false;
    const bool ok = ExchangeLiveValues(mfInp);
    if (services_.live) {
        if (ok)
            services_.live->ShowLiveValues(LiveWord(0), LiveWord(1), LiveWord(2));
        else
            services_.live->LiveValuesFailed();
    }
    ReadingDevice = false;
    return ok;
}
