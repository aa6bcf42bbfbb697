// The main window's dialogs: port choice and About box, and what it says about the ports.

#include "MainUnit.h"

#include "platform/ModalDialog.h"
#include "platform/PortIO.h"
#include "service/ConnectionCheck.h"
#include "service/ServiceProgress.h"
#include "shell/About.h"
#include "shell/ConnectionReportUnit.h"
#include "shell/SchnittstelleUnit.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// The check's exchanges on the status bar's progress bar; Escape ends them.
class CheckProgress final : public IServiceProgress {
public:
    CheckProgress(TStatus& status, TSendReceive& link, int total)
        : status_(status)
        , link_(link)
    {
        link_.Abbruch = false;
        status_.ProgressInit(total);
    }
    ~CheckProgress() override { status_.ProgressDone(); }
    CheckProgress(const CheckProgress&) = delete;
    CheckProgress& operator=(const CheckProgress&) = delete;

    void Step(int, std::uint16_t) override { status_.ProgressIncrement(1); }
    bool StopRequested() override { return link_.EscapeKeyPressed(); }

private:
    TStatus& status_;
    TSendReceive& link_;
};

} // namespace

void TMainForm::OpenPortDialog()
{
    TSchnittstelle dialog(this, *Settings_);
    dialog.SetTitle(QCoreApplication::translate("MainUnit", "Parallelschnittstelle einstellen"));
    if (dialog.GetExecute()) {
        // A connected poll would go on at the old address for as long as a device answers
        // there; a full read takes the new address up within a second.
        presentPortsNamed_ = false;
        VerbindungClearMsg();
    }
}

void TMainForm::CheckConnection()
{
    // Asked again while it runs or waits: once is enough.
    if (checking_ || !port_)
        return;
    checking_ = true;
    if (Link_->Busy()) {
        Link_->Defer([this] {
            checking_ = false;
            CheckConnection();
        });
        return;
    }
    TimerOff();
    ConnectionCheck::Report report;
    {
        // One unit: no poll and no level change slips in between the check's exchanges.
        TSendReceive::Operation operation(*Link_);
        CheckProgress progress(*Status_, *Link_, ConnectionCheck::kDefaultExchanges);
        ConnectionCheck::Subject subject;
        subject.port = port_;
        subject.link = Link_.get();
        subject.counter = counter_;
        const auto* library = dynamic_cast<const qx::PortIOLibrary*>(port_);
        subject.libraryPath = library ? QString::fromStdString(library->Path()) : QString();
        subject.libraryName =
            portLibrary_.isEmpty() ? QFileInfo(subject.libraryPath).fileName() : portLibrary_;
        subject.base = Link_->DataAddress();
        subject.progress = &progress;
        report = ConnectionCheck::Run(subject);
    }
    TConnectionReport dialog(this, ConnectionCheck::Text(report));
    qx::ExecDialog(dialog);
    checking_ = false;
    TimerOn();
}

void TMainForm::ShowAboutBox()
{
    TAboutForm about(this, Settings_->AboutContacts());
    qx::ExecDialog(about);
}

void TMainForm::NamePresentPorts()
{
    if (presentPortsNamed_ || !port_)
        return;
    // A port the library cannot open is told in the library's own words, which name the
    // ports there are and the fix; a second list beside them would say it twice.
    if (!port_->LastError().empty())
        return;
    // A library that cannot tell says nothing; one that finds no port says so.
    const std::optional<std::string> ports = port_->PresentPorts();
    if (!ports)
        return;
    presentPortsNamed_ = true;
    Status_->SMessage->Show(
        QCoreApplication::translate("MainUnit", "Vorhandene Schnittstellen: ") +
        (ports->empty() ? QCoreApplication::translate("MainUnit", "keine") : QString::fromStdString(*ports)));
}
