// The main window's dialogs: port choice and About box, and what it says about the ports.

#include "MainUnit.h"

#include "platform/ModalDialog.h"
#include "platform/PortIO.h"
#include "shell/About.h"
#include "shell/SchnittstelleUnit.h"
#include <QCoreApplication>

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
