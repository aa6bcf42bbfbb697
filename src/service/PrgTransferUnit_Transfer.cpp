#include "service/PrgTransferUnit.h"

#include "link/LinkInterfaces.h"
#include "link/QXProtocol.h"
#include "link/QXSendReceiveUtil.h"
#include "platform/MessageBox.h"
#include "service/ServiceHost.h"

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

void Info(const QString& text)
{
    qx::MessageDlg(text, qx::MsgType::Information, qx::Btn::OK);
}

void Error(const QString& text)
{
    qx::MessageDlg(text, qx::MsgType::Error, qx::Btn::OK);
}

bool AskYes(const QString& text, qx::MsgType type)
{
    return qx::MessageDlg(text, type, qx::Btn::Yes | qx::Btn::No) == qx::ModalResult::Yes;
}

} // namespace

void TPrgTransfer::Status(const QString& text)
{
    host_.StatusBar().ShowMessage(text);
}

void TPrgTransfer::Wait4s()
{
    // Processes no messages, as a restart must not be disturbed, but sleeps rather than spins.
    host_.Link().PerformanceWait(kRestartWaitUs);
}

// The check of the file guarantees this; it is asked again so that nothing is ever sent
// from beyond the buffer, whatever called the procedures.
bool TPrgTransfer::CodeInBuffer() const
{
    return GesLen > 0 && std::size_t{OffsetP} + 2 * (std::size_t{GesLen} + 1) <= PrgBuffer.size();
}

void TPrgTransfer::PrgCodeToQX()
{
    if (!CodeInBuffer())
        return;
    do {
        TransferPass();
    } while (rpt && !abbr);
    host_.StatusBar().ClearMessage();
}

// Every word is one frame exchange (100 ms answer time, 9 repeats); status and bar after
// each word. The code words and then the end word go out of PrgBuffer from OffsetP.
void TPrgTransfer::TransferPass()
{
    TSendReceive& link = host_.Link();
    IStatusBar& status = host_.StatusBar();
    const int total = 2 * (GesLen + 1);
    PrgCodeErrors = 0;
    status.ProgressInit(total);

    rpt = false;
    abbr = false;
    fehler = false;
    CtrlSumme = 0;
    int b = 0;
    std::uint16_t commando = kCmdFirstWord;
    std::uint16_t key = QXProtocol::PolySeed;
    // An Escape from before the transfer does not count.
    link.EscapeKeyPressed();
    link.Abbruch = false;

    while (b < total && !abbr && !fehler) {
        const std::size_t pos = std::size_t{OffsetP} + static_cast<std::size_t>(b);
        const auto word = static_cast<std::uint16_t>(PrgBuffer[pos] << 8 | PrgBuffer[pos + 1]);
        b += 2;
        CtrlSumme = static_cast<std::uint16_t>(CtrlSumme + word);
        const std::uint16_t reply = link.WtPrgCode(word, key, commando, 9, kWordTimeoutUs, fehler);
        if (fehler)
            break;
        if (reply != word)
            qx::Beep();
        commando = kCmdNextWord;
        Status(QStringLiteral("[%1][%2] <%3>").arg(b).arg(total).arg(PrgCodeErrors));
        status.ProgressCount(b);
        key = NextPoly(key);
        if (link.EscapeKeyPressed())
            abbr = true;
    }
    link.Abbruch = false;

    if (abbr) {
        Info(QStringLiteral("Flashprogrammierung abgebrochen"));
    } else if (fehler) {
        rpt = AskYes(QStringLiteral("Übertragungsfehler - wiederholen ? "), qx::MsgType::Error);
    } else if (CompareCtrlSumme()) {
        WriteFlash();
    } else if (abbr) {
        Info(QStringLiteral("Flashprogrammierung abgebrochen"));
    } else {
        rpt = AskYes(QStringLiteral("Verify-fehlerhaft, soll dieser Vorgang wiederholt werden?"), qx::MsgType::Error);
    }
}

bool TPrgTransfer::CompareCtrlSumme()
{
    const std::uint16_t reply = host_.Link().WtPrgCode(CtrlSumme, 0, kCmdCompare, 2, kWordTimeoutUs, fehler);
    const int state = reply >> 14;
    if (state == 0 || state == 3)
        fehler = true;
    if (fehler) {
        qx::Beep();
        Error(QStringLiteral("Datenübertragung fehlerhaft -> eventuell nochmals versuchen"));
        return false;
    }
    if (state == kCompareStatusEqual && (reply & kCompareCountMask) == GesLen && PrgSumme == CtrlSumme) {
        const bool write =
            AskYes(QStringLiteral("Prüfsummenvergleich: OK -> Datenübertragung erfolgreich.\r"
                                  "Soll das neue Programm in den Flash-Speicher übertragen werden? (J/N)"),
                   qx::MsgType::Information);
        if (!write)
            abbr = true;
        return write;
    }
    return false;
}

// The device answers the bytes it wrote; the words were not sent again for a repeat.
void TPrgTransfer::WriteFlash()
{
    const auto bytes = static_cast<std::uint16_t>(2 * GesLen);
    do {
        Status(QStringLiteral("Flash beschreiben.."));
        rpt1 = false;
        const std::uint16_t r = host_.Link().WtPrgCode(bytes, 0, kCmdFlashWrite, 3, kFlashTimeoutUs, fehler);
        if (fehler) {
            rpt1 = AskYes(QStringLiteral("Flashprogrammierung fehlgeschlagen -> nochmals versuchen"),
                          qx::MsgType::Error);
        } else if (r == bytes) {
            Info(QStringLiteral("Flashprogrammierung mit %1 Bytes erfolgreich durchgeführt").arg(r));
            Restart();
        } else {
            Info(QStringLiteral("Nur %1 von %2 Bytes übertragen -> Primärinitialisierung erforderlich")
                     .arg(r)
                     .arg(bytes));
        }
    } while (rpt1);
}

void TPrgTransfer::Restart()
{
    Status(QStringLiteral("Neustart.."));
    host_.Link().WtPrgCode(QXProtocol::RestartCode, 0, kCmdRestart, 2, kFlashTimeoutUs, fehler);
    Status(QStringLiteral("Warten! .."));
    Wait4s();
    Status(QStringLiteral("Fertig"));
    ReadNewVersion();
}

bool TPrgTransfer::ReadNewVersion()
{
    TSendReceive& link = host_.Link();
    if (!link.QxKling())
        return false;
    bool failed = false;
    VersionQX = link.QX_Function(0, 0, failed);
    if (failed) {
        Error(QStringLiteral("Neustart fehlgeschlagen-> Gerät Aus- Einschalten -> ev. Reparatur nötig"));
        return false;
    }
    const QString version = QString::number(VersionQX & 0xFF);
    Info(QStringLiteral("Neue Software Version ") + version + QStringLiteral(" aktiv"));
    host_.ShowProgramVersion(version);
    return true;
}

// The boot loader takes the code and the end word as bytes in file order; the flash write
// after it answers in words.
void TPrgTransfer::PrimaryInit()
{
    if (!CodeInBuffer())
        return;
    TSendReceive& link = host_.Link();
    host_.VerbindungClearMsg();
    PrimaryInitResult(link.PrimaryBoot(PrgBuffer.data() + OffsetP, 2 * (GesLen + 1)));
}

void TPrgTransfer::PrimaryInitResult(std::int32_t res)
{
    TSendReceive& link = host_.Link();
    switch (res) {
    case TSendReceive::kBootOk: {
        Status(QStringLiteral("Warten!..."));
        Wait4s();
        Status(QStringLiteral("Programmversion einlesen..."));
        if (!ReadNewVersion()) {
            Info(QStringLiteral("Abbruch-> keine Flashprogrammierung"));
            return;
        }
        Status(QStringLiteral("Flash beschreiben..."));
        const std::uint16_t r =
            link.WtPrgCode(QXProtocol::FlashWriteCode, 0, kCmdFlashAfterBoot, 2, kFlashTimeoutUs, fehler);
        if (fehler)
            Error(QStringLiteral("Flashprogrammierung fehlgeschlagen-> Reparatur "));
        else if (r == GesLen)
            Info(QStringLiteral("Flashprogrammierung mit %1 Bytes erfolgreich durchgeführt").arg(2 * r));
        else
            Error(QStringLiteral("Nur %1 von %2 Bytes Übertragen-> wiederholen-> ev. Reparatur nötig")
                      .arg(2 * r)
                      .arg(2 * GesLen));
        break;
    }
    case TSendReceive::kBootNoVoltage:
        Error(QStringLiteral("Betriebsspannung fehlt!"));
        break;
    case TSendReceive::kBootTimeout:
        Error(QStringLiteral("Keine Reaktion - Timeout"));
        break;
    default:
        Error(QStringLiteral("unbekannter Fehler: ") + QString::number(res));
        break;
    }
}
