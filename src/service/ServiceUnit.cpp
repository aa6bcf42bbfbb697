#include "service/ServiceUnit.h"

#include "link/LinkInterfaces.h"
#include "link/QXSendReceiveUtil.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "service/DumpUnit.h"
#include "service/PrgTransferUnit.h"
#include "service/ServiceHost.h"
#include "sets/EingabeUnit.h"
#include "shell/Globals.h"

namespace {

constexpr std::uint16_t kFnMemoryTest = 1;
constexpr std::uint16_t kFnFlashChecksum = 2;
constexpr std::uint16_t kFnProgramLength = 3;
constexpr std::uint16_t kFnCompareFlashTemp = 4;
constexpr std::uint16_t kFnCompareFlashProgram = 5;
constexpr std::int32_t kFnFlashDump = 6;
constexpr std::int32_t kFnMemoryDump = 7;

constexpr int kCompareStep = 32;
constexpr int kFlashTempEnd = 8192;   // byte addresses 0 .. 8192: 257 blocks
constexpr int kFlashProgramEnd = 4096; // word addresses 0 .. 4064: 128 blocks

// The serial number lives in data registers 2 (low seven bits) and 3 (high seven bits) of
// potentiometer 1.
constexpr std::uint8_t kSerialPoti = 1;
constexpr std::uint8_t kSerialLowReg = 2;
constexpr std::uint8_t kSerialHighReg = 3;

} // namespace

// One service command: timer off, the link marked busy (a poll tick is skipped) and input
// locked for its whole run; all of it undone on every way out.
class TService::Session {
public:
    explicit Session(TService& service)
        : service_(service), operation_(service.host_.Link())
    {
        service_.running_ = true;
        service_.host_.PollTimer().TimerOff();
        service_.host_.LockInput(true);
    }
    ~Session()
    {
        service_.host_.LockInput(false);
        service_.host_.PollTimer().TimerOn();
        service_.running_ = false;
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

private:
    TService& service_;
    TSendReceive::Operation operation_;
};

TService::TService(IServiceHost& host) : host_(host) {}

TService::~TService() = default;

void TService::Programmbertragen1Click(QObject*)
{
    Transfer(Procedure::Transfer);
}

void TService::PrimaryBoot1Click(QObject*)
{
    Transfer(Procedure::PrimaryInit);
}

void TService::Transfer(Procedure procedure)
{
    if (running_)
        return;
    {
        Session session(*this);
        TPrgTransfer window(host_.Owner(), host_);
        if (window.Execute()) {
            if (procedure == Procedure::Transfer)
                window.PrgCodeToQX();
            else
                window.PrimaryInit();
        }
    }
    host_.StatusBar().ClearMessage();
}

void TService::Seriennummereinstellen1Click(QObject*)
{
    if (running_)
        return;
    const auto answer = qx::MessageDlg(QStringLiteral("ACHTUNG! Seriennummer sollte nicht verändert werden\r"
                                                      "Trotzdem fortfahren ?"),
                                       qx::MsgType::Confirmation, qx::Btn::Yes | qx::Btn::No);
    if (answer != qx::ModalResult::Yes)
        return;
    {
        Session session(*this);
        eingabe_.reset();
        eingabe_ = std::make_unique<TEingabe>(host_.Owner(), QStringLiteral("99999"));
        eingabe_->SetTitle(QStringLiteral("Seriennummer eingeben (0..16383)"));
        if (eingabe_->GetExecute()) {
            const QString text = eingabe_->GetErgebnis();
            host_.StatusBar().ShowMessage(QStringLiteral("Ergebnis: ") + text);
            if (eingabe_->GetFehlerfrei())
                SetSerialNumber(text);
        }
        eingabe_.reset();
    }
    host_.StatusBar().ClearMessage();
}

void TService::SetSerialNumber(const QString& text)
{
    bool isNumber = false;
    const int n = text.toInt(&isNumber);
    if (!isNumber) {
        qx::MessageDlg(QStringLiteral("'") + text + QStringLiteral("' ist kein gültiger ganzzahliger Wert"),
                       qx::MsgType::Error, qx::Btn::OK);
        return;
    }
    if (n > kMaxSerial) {
        qx::MessageDlg(QStringLiteral("Zu hohe Seriennummer (max. 16383)"), qx::MsgType::Error, qx::Btn::OK);
        return;
    }
    TSendReceive& link = host_.Link();
    const auto low = static_cast<std::uint16_t>(n % 128);
    const auto high = static_cast<std::uint16_t>(n / 128);
    const std::int32_t storedLow = link.WriteQXStat(kSerialPoti, kSerialLowReg, low, QXConnected);
    const std::int32_t storedHigh = link.WriteQXStat(kSerialPoti, kSerialHighReg, high, QXConnected);
    if (storedLow == low && storedHigh == high) {
        host_.ShowSerialNumber(text);
        qx::MessageDlg(QStringLiteral("Die neue Seriennummer \"") + text +
                           QStringLiteral("\" wurde erfolgreich übertragen !"),
                       qx::MsgType::Information, qx::Btn::OK);
    } else {
        qx::Beep();
        qx::MessageDlg(QStringLiteral("Die Seriennummer wurde fehlerhaft übertragen !"), qx::MsgType::Error,
                       qx::Btn::OK);
    }
}

void TService::Speichertest1Click(QObject*)
{
    SingleValue(kFnMemoryTest, QStringLiteral("Ergebnis Speichertest: "));
}

void TService::Speicherinhalt16bit1Click(QObject*)
{
    SingleValue(kFnFlashChecksum, QStringLiteral("Crc Flash: "));
}

void TService::Speicherinhalt8bit1Click(QObject*)
{
    SingleValue(kFnProgramLength, QStringLiteral("Programmspeicherlänge: "));
}

void TService::SingleValue(std::uint16_t code, const QString& prefix)
{
    if (running_)
        return;
    Session session(*this);
    bool fehler = false;
    const std::uint16_t r = host_.Link().QX_Function(code, 0, fehler);
    if (fehler)
        qx::MessageDlg(QStringLiteral("Verbindungsfehler zum Quietrix"), qx::MsgType::Error, qx::Btn::OK);
    else
        host_.StatusBar().ShowMessage(prefix + QString::number(r));
}

// The block from each address is compared; the running text tells the block's end less the
// device's answer, which is where the memories part.
void TService::FlashTmpVergleich1Click(QObject*)
{
    if (running_)
        return;
    Session session(*this);
    TSendReceive& link = host_.Link();
    int a = 0;
    std::uint16_t r = 0;
    bool fehler = false;
    do {
        r = link.QX_Function(kFnCompareFlashTemp, static_cast<std::uint16_t>(a), fehler);
        a += kCompareStep;
        host_.StatusBar().ShowMessage(QStringLiteral("-- ") + QString::number(a - r));
    } while (r == 0 && a <= kFlashTempEnd && !fehler);
    host_.StatusBar().ShowMessage(QStringLiteral("Ende ") + QString::number(r));
}

void TService::FlashPrgVergleich1Click(QObject*)
{
    if (running_)
        return;
    Session session(*this);
    TSendReceive& link = host_.Link();
    IStatusBar& status = host_.StatusBar();
    int a = 0;
    std::uint16_t r = 0;
    bool fehler = false;
    status.ProgressInit(kFlashProgramEnd);
    do {
        r = link.QX_Function(kFnCompareFlashProgram, static_cast<std::uint16_t>(a), fehler);
        a += kCompareStep;
        status.ProgressCount(a);
    } while (r == 0 && a < kFlashProgramEnd && !fehler);
    status.ShowMessage(QStringLiteral("Speichervergleich OK, bis zur Adresse: ") + QString::number(a));
    status.ProgressDone();
}

void TService::FlashDumpByteseriell1Click(QObject*)
{
    Dump(kFnFlashDump);
}

void TService::MemorydumpWortseriell1Click(QObject*)
{
    Dump(kFnMemoryDump);
}

void TService::Dump(std::int32_t command)
{
    if (running_)
        return;
    Session session(*this);
    TDump dump(host_.Owner(), host_.Link());
    dump.SetCommand(command);
    qx::ExecDialog(dump);
}
