#include "service/PrgTransfer.h"

#include "link/QXSendReceiveUtil.h"
#include "protocol/QXProtocol.h"
#include <QCoreApplication>

namespace PrgTransfer {

namespace {

constexpr std::uint16_t kCmdRestart = QXProtocol::kPrgRestart;
constexpr std::uint16_t kCmdFlashWrite = QXProtocol::kPrgFlashWrite;
constexpr std::uint16_t kCmdCompare = QXProtocol::kPrgCompare;
constexpr std::uint16_t kCmdFirstWord = QXProtocol::kPrgFirstWord;
constexpr std::uint16_t kCmdNextWord = QXProtocol::kPrgNextWord;
constexpr std::uint16_t kCmdFlashAfterBoot = QXProtocol::kPrgFlashAfterBoot;

// Compare reply: [15:14] status (01 equal, 10 differs, 00/11 faulty), [13:0] words received.
constexpr std::uint16_t kCompareStatusEqual = 1;
constexpr std::uint16_t kCompareCountMask = 0x3FFF;

} // namespace

QString ProgressText(int sent, int total, int errors)
{
    return QStringLiteral("[%1][%2] <%3>").arg(sent).arg(total).arg(errors);
}

QString SilentAfterRestartText()
{
    return QCoreApplication::translate(
        "PrgTransfer", "Das Gerät meldet sich nach dem Neustart nicht mehr -> Gerät Aus- Einschalten; "
                       "bleibt es stumm, Primärinitialisierung durchführen");
}

QString SameVersionText()
{
    return QCoreApplication::translate("PrgTransfer",
                                       "Der Quietrix meldet dieselbe Version wie vor der Übertragung.");
}

Engine::Engine(TSendReceive& link, IUser& user, const PrgFile::Buffer& buffer, const PrgFile::Header& header)
    : link_(link)
    , user_(user)
    , buffer_(buffer)
    , header_(header)
{
}

void Engine::Wait4s()
{
    // Processes no messages, as a restart must not be disturbed, but sleeps rather than spins.
    link_.PerformanceWait(kRestartWaitUs);
}

// The check of the file guarantees this; it is asked again so that nothing is ever sent
// from beyond the buffer, whatever called the procedures.
bool Engine::CodeInBuffer() const
{
    return header_.GesLen > 0 &&
           std::size_t{header_.OffsetP} + 2 * (std::size_t{header_.GesLen} + 1) <= buffer_.size();
}

void Engine::PrgCodeToQX()
{
    if (!CodeInBuffer())
        return;
    do {
        TransferPass();
    } while (rpt && !abbr);
    user_.ClearStatus();
}

// Every word is one frame exchange (100 ms answer time, 9 repeats); status and bar after
// each word. The code words and then the end word go out of the buffer from OffsetP.
void Engine::TransferPass()
{
    const int total = 2 * (header_.GesLen + 1);
    PrgCodeErrors = 0;
    user_.ProgressInit(total);

    rpt = false;
    abbr = false;
    fehler = false;
    CtrlSumme = 0;
    int b = 0;
    std::uint16_t commando = kCmdFirstWord;
    std::uint16_t key = QXProtocol::PolySeed;
    // A stop asked for before the transfer does not count.
    user_.StopRequested();
    user_.ClearStopRequest();

    while (b < total && !abbr && !fehler) {
        const std::size_t pos = std::size_t{header_.OffsetP} + static_cast<std::size_t>(b);
        const auto word = static_cast<std::uint16_t>(buffer_[pos] << 8 | buffer_[pos + 1]);
        b += 2;
        CtrlSumme = static_cast<std::uint16_t>(CtrlSumme + word);
        const std::uint16_t reply = link_.WtPrgCode(word, key, commando, 9, kWordTimeoutUs, fehler);
        if (fehler) {
            // Stopped while the device did not answer: the user's stop, not a link failure.
            if (user_.StopRequested()) {
                fehler = false;
                abbr = true;
            }
            break;
        }
        if (reply != word)
            user_.Beep();
        commando = kCmdNextWord;
        user_.Progress(b, total, PrgCodeErrors);
        key = QXProtocol::NextPoly(key);
        if (user_.StopRequested())
            abbr = true;
    }
    user_.ClearStopRequest();

    if (abbr) {
        outcome_ = Outcome::Aborted;
        user_.Tell(QCoreApplication::translate("PrgTransfer", "Flashprogrammierung abgebrochen"),
                   Kind::Information);
    } else if (fehler) {
        outcome_ = Outcome::Failed;
        rpt = user_.Ask(QCoreApplication::translate("PrgTransfer", "Übertragungsfehler - wiederholen ? "),
                        Kind::Error);
    } else if (CompareCtrlSumme()) {
        WriteFlash();
    } else if (abbr) {
        outcome_ = Outcome::Aborted;
        user_.Tell(QCoreApplication::translate("PrgTransfer", "Flashprogrammierung abgebrochen"),
                   Kind::Information);
    } else {
        outcome_ = Outcome::Failed;
        rpt = user_.Ask(QCoreApplication::translate(
                            "PrgTransfer", "Verify-fehlerhaft, soll dieser Vorgang wiederholt werden?"),
                        Kind::Error);
    }
}

bool Engine::CompareCtrlSumme()
{
    const std::uint16_t reply = link_.WtPrgCode(CtrlSumme, 0, kCmdCompare, 2, kWordTimeoutUs, fehler);
    if (fehler && user_.StopRequested()) {
        fehler = false;
        abbr = true;
        return false;
    }
    const int state = reply >> 14;
    if (state == 0 || state == 3)
        fehler = true;
    if (fehler) {
        user_.Beep();
        user_.Tell(QCoreApplication::translate("PrgTransfer",
                                               "Datenübertragung fehlerhaft -> eventuell nochmals versuchen"),
                   Kind::Error);
        return false;
    }
    if (state == kCompareStatusEqual && (reply & kCompareCountMask) == header_.GesLen &&
        header_.PrgSumme == CtrlSumme) {
        const bool write = user_.Ask(
            QCoreApplication::translate(
                "PrgTransfer", "Prüfsummenvergleich: OK -> Datenübertragung erfolgreich.\r"
                               "Soll das neue Programm in den Flash-Speicher übertragen werden? (J/N)"),
            Kind::Information);
        if (!write)
            abbr = true;
        return write;
    }
    return false;
}

// The device answers the bytes it wrote; the words were not sent again for a repeat.
void Engine::WriteFlash()
{
    // From here on the device writes its flash and restarts: no wait is cut short.
    TSendReceive::UserAbort whole(link_, false);
    const auto bytes = static_cast<std::uint16_t>(2 * header_.GesLen);
    do {
        user_.Status(QCoreApplication::translate("PrgTransfer", "Flash beschreiben.."));
        rpt1 = false;
        const std::uint16_t r = link_.WtPrgCode(bytes, 0, kCmdFlashWrite, 3, kFlashTimeoutUs, fehler);
        if (fehler) {
            outcome_ = Outcome::Failed;
            rpt1 = user_.Ask(QCoreApplication::translate(
                                 "PrgTransfer", "Flashprogrammierung fehlgeschlagen -> nochmals versuchen"),
                             Kind::Error);
        } else if (r == bytes) {
            user_.Tell(QCoreApplication::translate(
                           "PrgTransfer", "Flashprogrammierung mit %1 Bytes erfolgreich durchgeführt")
                           .arg(r),
                       Kind::Information);
            Restart();
        } else {
            outcome_ = Outcome::Failed;
            user_.Tell(
                QCoreApplication::translate(
                    "PrgTransfer", "Nur %1 von %2 Bytes übertragen -> Primärinitialisierung erforderlich")
                    .arg(r)
                    .arg(bytes),
                Kind::FailedInformation);
        }
    } while (rpt1);
}

void Engine::Restart()
{
    user_.Status(QCoreApplication::translate("PrgTransfer", "Neustart.."));
    link_.WtPrgCode(QXProtocol::RestartCode, 0, kCmdRestart, 2, kFlashTimeoutUs, fehler);
    user_.Status(QCoreApplication::translate("PrgTransfer", "Warten! .."));
    Wait4s();
    user_.Status(QCoreApplication::translate("PrgTransfer", "Fertig"));
    if (ReadNewVersion()) {
        outcome_ = Outcome::Flashed;
        return;
    }
    outcome_ = Outcome::Failed;
    // The flash holds the new program, but the device does not answer at all: only the boot
    // loader may still take a program.
    if (silentAfterRestart_)
        user_.Tell(SilentAfterRestartText(), Kind::Error);
}

bool Engine::ReadNewVersion()
{
    silentAfterRestart_ = !link_.QxKling();
    if (silentAfterRestart_)
        return false;
    bool failed = false;
    VersionQX = link_.QX_Function(QXProtocol::kFnVersion, 0, failed);
    if (failed) {
        user_.Tell(
            QCoreApplication::translate(
                "PrgTransfer", "Neustart fehlgeschlagen-> Gerät Aus- Einschalten -> ev. Reparatur nötig"),
            Kind::Error);
        return false;
    }
    versionRead_ = true;
    const int version = VersionQX & 0xFF;
    QString text = QCoreApplication::translate("PrgTransfer", "Neue Software Version ") +
                   QString::number(version) + QCoreApplication::translate("PrgTransfer", " aktiv");
    // Not a failure: the same program may have been written again, or the device numbers
    // its programs in a way of its own.
    if (versionBefore_ && *versionBefore_ == VersionQX)
        text += QLatin1Char('\r') + SameVersionText();
    user_.Tell(text, Kind::Information);
    user_.ShowProgramVersion(version);
    return true;
}

// The boot loader takes the code and the end word as bytes in file order; the flash write
// after it answers in words.
void Engine::PrimaryInit()
{
    if (!CodeInBuffer())
        return;
    // A recovery is never cut short halfway.
    TSendReceive::UserAbort whole(link_, false);
    // The program that ran before, if any, is of no account for a device being recovered.
    versionBefore_.reset();
    user_.ConnectionCleared();
    PrimaryInitResult(link_.PrimaryBoot(buffer_.data() + header_.OffsetP, 2 * (header_.GesLen + 1)));
}

void Engine::PrimaryInitResult(std::int32_t res)
{
    outcome_ = Outcome::Failed;
    switch (res) {
    case TSendReceive::kBootOk: {
        user_.Status(QCoreApplication::translate("PrgTransfer", "Warten!..."));
        Wait4s();
        user_.Status(QCoreApplication::translate("PrgTransfer", "Programmversion einlesen..."));
        if (!ReadNewVersion()) {
            user_.Tell(QCoreApplication::translate("PrgTransfer", "Abbruch-> keine Flashprogrammierung"),
                       Kind::FailedInformation);
            return;
        }
        user_.Status(QCoreApplication::translate("PrgTransfer", "Flash beschreiben..."));
        const std::uint16_t r =
            link_.WtPrgCode(QXProtocol::FlashWriteCode, 0, kCmdFlashAfterBoot, 2, kFlashTimeoutUs, fehler);
        if (fehler) {
            user_.Tell(
                QCoreApplication::translate("PrgTransfer", "Flashprogrammierung fehlgeschlagen-> Reparatur "),
                Kind::Error);
        } else if (r == header_.GesLen) {
            outcome_ = Outcome::Flashed;
            user_.Tell(QCoreApplication::translate(
                           "PrgTransfer", "Flashprogrammierung mit %1 Bytes erfolgreich durchgeführt")
                           .arg(2 * r),
                       Kind::Information);
        } else {
            user_.Tell(
                QCoreApplication::translate(
                    "PrgTransfer", "Nur %1 von %2 Bytes Übertragen-> wiederholen-> ev. Reparatur nötig")
                    .arg(2 * r)
                    .arg(2 * header_.GesLen),
                Kind::Error);
        }
        break;
    }
    case TSendReceive::kBootNoVoltage:
        user_.Tell(QCoreApplication::translate("PrgTransfer", "Betriebsspannung fehlt!"), Kind::Error);
        break;
    case TSendReceive::kBootTimeout:
        user_.Tell(QCoreApplication::translate("PrgTransfer", "Keine Reaktion - Timeout"), Kind::Error);
        break;
    default:
        user_.Tell(QCoreApplication::translate("PrgTransfer", "unbekannter Fehler: ") + QString::number(res),
                   Kind::Error);
        break;
    }
}

} // namespace PrgTransfer
