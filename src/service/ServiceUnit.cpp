#include "service/ServiceUnit.h"

#include "link/LinkInterfaces.h"
#include "link/QXSendReceiveUtil.h"
#include "params/Globals.h"
#include "platform/EventPump.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "protocol/QXProtocol.h"
#include "service/DumpText.h"
#include "service/DumpUnit.h"
#include "service/PrgTransferUnit.h"
#include "service/ServiceChecks.h"
#include "service/ServiceHost.h"
#include "service/ServiceProgress.h"
#include "sets/EingabeUnit.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

using ServiceChecks::kFnFlashChecksum;
using ServiceChecks::kFnMemoryTest;
using ServiceChecks::kFnProgramLength;
constexpr std::int32_t kFnFlashDump = DumpText::kFlashDump;
constexpr std::int32_t kFnMemoryDump = DumpText::kMemoryDump;

// The comparisons' running texts and progress go to the status bar; Escape ends them after
// the current block. An Escape pressed before the comparison started does not count.
class StatusProgress final : public IServiceProgress {
public:
    using Show = void (*)(IStatusBar&, int, std::uint16_t);
    StatusProgress(IStatusBar& status, TSendReceive& link, Show show)
        : status_(status)
        , link_(link)
        , show_(show)
    {
        link_.EscapeKeyPressed();
        link_.Abbruch = false;
    }
    ~StatusProgress() override { link_.Abbruch = false; }
    StatusProgress(const StatusProgress&) = delete;
    StatusProgress& operator=(const StatusProgress&) = delete;
    void Step(int nextAddress, std::uint16_t reply) override { show_(status_, nextAddress, reply); }
    bool StopRequested() override { return link_.EscapeKeyPressed(); }

private:
    IStatusBar& status_;
    TSendReceive& link_;
    Show show_;
};

// Forgets an Escape pressed before the link's work begins (in a dialog of the command, or
// before the command), so that it cannot stop the work.
void ForgetEarlierEscape(TSendReceive& link)
{
    link.EscapeKeyPressed();
    link.Abbruch = false;
}

QString StoppedText()
{
    return QCoreApplication::translate("ServiceUnit", "Abgebrochen");
}

} // namespace

// One service command: timer off, the link marked busy (a poll tick is skipped) and input
// locked for its whole run; all of it undone on every way out. Escape stops any of its waits
// for a device that does not answer.
class TService::Session {
public:
    explicit Session(TService& service)
        : service_(service)
        , operation_(service.host_.Link())
        , abort_(service.host_.Link())
    {
        service_.running_ = true;
        service_.host_.PollTimer().TimerOff();
        service_.host_.LockInput(true);
        // The result of the command before must not stand beside this one.
        service_.host_.StatusBar().ClearMessage();
        ForgetEarlierEscape(service_.host_.Link());
    }
    ~Session()
    {
        service_.host_.Link().Abbruch = false;
        service_.host_.LockInput(false);
        service_.host_.PollTimer().TimerOn();
        service_.running_ = false;
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

private:
    TService& service_;
    TSendReceive::Operation operation_;
    TSendReceive::UserAbort abort_;
};

TService::TService(IServiceHost& host)
    : host_(host)
{
}

TService::~TService() = default;

void TService::WhenLinkFree(std::function<void()> command)
{
    TSendReceive& link = host_.Link();
    if (!link.Busy() && !qx::ProcessingPendingEvents()) {
        command();
        return;
    }
    // Chosen while an exchange runs (the link lets the window process its events between
    // words): the command waits for the link and then starts afresh from the event loop,
    // not from inside whatever operation happened to end.
    // Should a stored set have been selected meanwhile, the command (which talks to the
    // device alone) does not run, as the menu is then disabled; the window says why.
    QPointer<QWidget> owner(host_.Owner());
    link.Defer([this, owner, command = std::move(command)]() mutable {
        if (!owner)
            return;
        QTimer::singleShot(0, owner, [this, command = std::move(command)]() mutable {
            if (host_.Link().StoredSetSelected())
                host_.ShowResult(NeedsDeviceText());
            else
                WhenLinkFree(std::move(command));
        });
    });
}

QString TService::NeedsDeviceText()
{
    return QCoreApplication::translate(
        "ServiceUnit",
        "Nicht ausgeführt: Die Servicebefehle arbeiten nur mit dem Quietrix, nicht mit einem Parametersatz");
}

void TService::Programmbertragen1Click(QObject*)
{
    WhenLinkFree([this] { Transfer(Procedure::Transfer); });
}

void TService::PrimaryBoot1Click(QObject*)
{
    WhenLinkFree([this] { Transfer(Procedure::PrimaryInit); });
}

void TService::Transfer(Procedure procedure)
{
    if (running_)
        return;
    {
        Session session(*this);
        TPrgTransfer window(host_.Owner(), host_,
                            procedure == Procedure::Transfer ? TPrgTransfer::Purpose::Transfer
                                                             : TPrgTransfer::Purpose::PrimaryInit);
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
    WhenLinkFree([this] { SerialNumber(); });
}

void TService::SerialNumber()
{
    if (running_)
        return;
    const auto answer = qx::MessageDlg(
        QCoreApplication::translate("ServiceUnit", "ACHTUNG! Seriennummer sollte nicht verändert werden\r"
                                                   "Trotzdem fortfahren ?"),
        qx::MsgType::Confirmation, qx::Btn::Yes | qx::Btn::No);
    if (answer != qx::ModalResult::Yes)
        return;
    {
        Session session(*this);
        eingabe_.reset();
        eingabe_ = std::make_unique<TEingabe>(host_.Owner(), QStringLiteral("99999"));
        eingabe_->SetTitle(QCoreApplication::translate("ServiceUnit", "Seriennummer eingeben (0..16383)"));
        if (eingabe_->GetExecute()) {
            const QString text = eingabe_->GetErgebnis();
            host_.ShowResult(QCoreApplication::translate("ServiceUnit", "Ergebnis: ") + text);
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
        qx::MessageDlg(
            QStringLiteral("'") + text +
                QCoreApplication::translate("ServiceUnit", "' ist kein gültiger ganzzahliger Wert"),
            qx::MsgType::Error, qx::Btn::OK);
        return;
    }
    if (n > kMaxSerial) {
        qx::MessageDlg(QCoreApplication::translate("ServiceUnit", "Zu hohe Seriennummer (max. 16383)"),
                       qx::MsgType::Error, qx::Btn::OK);
        return;
    }
    ForgetEarlierEscape(host_.Link());
    const bool written = host_.Link().WriteSerialNumber(n);
    if (!written && host_.Link().Abbruch) {
        qx::MessageDlg(QCoreApplication::translate("ServiceUnit",
                                                   "Die Seriennummer wurde nicht übertragen: abgebrochen."),
                       qx::MsgType::Information, qx::Btn::OK);
        return;
    }
    if (written) {
        host_.ShowSerialNumber(text);
        qx::MessageDlg(QCoreApplication::translate(
                           "ServiceUnit", "Die neue Seriennummer \"%1\" wurde erfolgreich übertragen !")
                           .arg(text),
                       qx::MsgType::Information, qx::Btn::OK);
    } else {
        qx::Beep();
        qx::MessageDlg(
            QCoreApplication::translate("ServiceUnit", "Die Seriennummer wurde fehlerhaft übertragen !"),
            qx::MsgType::Error, qx::Btn::OK);
    }
}

void TService::Speichertest1Click(QObject*)
{
    WhenLinkFree([this] { SingleValue(kFnMemoryTest); });
}

void TService::Speicherinhalt16bit1Click(QObject*)
{
    WhenLinkFree([this] { SingleValue(kFnFlashChecksum); });
}

void TService::Speicherinhalt8bit1Click(QObject*)
{
    WhenLinkFree([this] { SingleValue(kFnProgramLength); });
}

void TService::SingleValue(std::uint16_t code)
{
    if (running_)
        return;
    Session session(*this);
    const auto result = ServiceChecks::SingleValue(host_.Link(), code);
    if (result.fehler && host_.Link().Abbruch)
        host_.ShowResult(StoppedText());
    else if (result.fehler)
        qx::MessageDlg(ServiceChecks::LinkFailureText(), qx::MsgType::Error, qx::Btn::OK);
    else
        host_.ShowResult(ServiceChecks::SingleValueText(code, result.value));
}

void TService::FlashTmpVergleich1Click(QObject*)
{
    WhenLinkFree([this] { CompareFlashTmp(); });
}

void TService::CompareFlashTmp()
{
    if (running_)
        return;
    Session session(*this);
    IStatusBar& status = host_.StatusBar();
    StatusProgress progress(status, host_.Link(), [](IStatusBar& bar, int nextAddress, std::uint16_t reply) {
        bar.ShowMessage(ServiceChecks::FlashTmpRunningText(nextAddress, reply));
    });
    const auto result = ServiceChecks::CompareFlashTmp(host_.Link(), progress);
    host_.ShowResult(ServiceChecks::FlashTmpClosingText(result));
    TellComparisonFailure(result);
}

void TService::FlashPrgVergleich1Click(QObject*)
{
    WhenLinkFree([this] { CompareFlashProgram(); });
}

void TService::CompareFlashProgram()
{
    if (running_)
        return;
    Session session(*this);
    IStatusBar& status = host_.StatusBar();
    StatusProgress progress(status, host_.Link(), [](IStatusBar& bar, int nextAddress, std::uint16_t) {
        bar.ProgressCount(nextAddress);
    });
    status.ProgressInit(ServiceChecks::kFlashProgramEnd);
    const auto result = ServiceChecks::CompareFlashProgram(host_.Link(), progress);
    host_.ShowResult(ServiceChecks::FlashProgramClosingText(result));
    status.ProgressDone();
    TellComparisonFailure(result);
}

// Differing memories and a lost link are failures a technician must not overlook: the
// panel keeps the text, a box says it once. A stop the user asked for is no fault: the box
// only tells how far the comparison got.
void TService::TellComparisonFailure(const ServiceChecks::CompareResult& result)
{
    if (result.Equal())
        return;
    if (result.stopped && !result.fehler && !result.Differs()) {
        qx::MessageDlg(ServiceChecks::ClosingFailureText(result), qx::MsgType::Information, qx::Btn::OK);
        return;
    }
    qx::Beep();
    qx::MessageDlg(ServiceChecks::ClosingFailureText(result), qx::MsgType::Error, qx::Btn::OK);
}

void TService::FlashDumpByteseriell1Click(QObject*)
{
    WhenLinkFree([this] { Dump(kFnFlashDump); });
}

void TService::MemorydumpWortseriell1Click(QObject*)
{
    WhenLinkFree([this] { Dump(kFnMemoryDump); });
}

void TService::Dump(std::int32_t command)
{
    if (running_)
        return;
    Session session(*this);
    TDump dump(host_.Owner(), host_.Link());
    dump.SetCommand(command);
    // The main window stays open to a close request, which is told how to end the dump.
    qx::ExecDialogLeavingOwnerOpen(dump);
}
