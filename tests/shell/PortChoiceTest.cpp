// The main window with the port dialog, on the simulated device at one base address.

#include "SimPort.h"

#include "params/AbsorberStatusUnit.h"
#include "params/AbsorberbereichUnit.h"
#include "params/EingangsbereichUnit.h"
#include "params/EingangspegelUnit.h"
#include "params/GalaBereichUnit.h"
#include "params/GalaProzentUnit.h"
#include "params/Globals.h"
#include "params/LabelUnit.h"
#include "params/VoxStatusUnit.h"
#include "params/VoxUnit.h"
#include "platform/MessageScript.h"
#include "sets/MaskEditUnit.h"
#include "shell/ComboBoxUnit.h"
#include "shell/MainUnit.h"
#include "shell/SchnittstelleUnit.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace qxtest {
namespace {

// The simulated device behind a library that may name the machine's ports.
class ListingPort final : public qx::IPortIO {
public:
    // The list is fixed for the object's life. Without a value it stands for a library that cannot
    // tell its ports, which is a different case from a machine that has none.
    ListingPort(SimPort& port, std::optional<std::string> list)
        : port_(port)
        , list_(std::move(list))
    {
    }
    // Register accesses go to the simulated device unchanged. This class only adds the port list
    // and the error text.
    std::uint8_t Inp32(std::uint16_t address) override { return port_.Inp32(address); }
    void Out32(std::uint16_t address, std::uint8_t value) override { port_.Out32(address, value); }
    std::optional<std::string> PresentPorts() const override { return list_; }
    std::string LastError() const override { return lastError_; }
    void SetLastError(std::string text) { lastError_ = std::move(text); }

private:
    // Held by reference, so the SimPort must outlive this object.
    SimPort& port_;
    std::optional<std::string> list_;
    std::string lastError_;
};

// The window is built by Open and not by a constructor, so that each test can first choose the
// device's address, the settings file and the port list. The member order makes the window go
// first, then the listing, then the port behind it.
class PortChoice : public testing::Test {
protected:
    // deviceBase is where the simulated device answers. The window takes its own port from the
    // settings, so the two can differ, and then no connection comes about.
    void Open(std::uint16_t deviceBase, const QByteArray& settingsText = {},
              std::optional<std::string> list = std::nullopt)
    {
        qputenv("APPDATA", dir.path().toUtf8());
        // Without settingsText no file is written, and one left by an earlier Open in the same
        // test stays in force.
        if (!settingsText.isNull()) {
            // The file object ends with this block, which closes and flushes the file before the
            // window is built.
            QFile file(dir.filePath("Qxsetup.Ini"));
            ASSERT_TRUE(file.open(QFile::WriteOnly));
            file.write(settingsText);
        }
        // On a repeated call these assignments destroy the old port and listing while an old
        // window would still point to them. Callers therefore reset window before they call Open
        // again.
        port = std::make_unique<SimPort>(deviceBase);
        listing = std::make_unique<ListingPort>(*port, std::move(list));
        window = std::make_unique<TMainForm>(
            TMainForm::Environment{listing.get(), &port->Clock(), nullptr, dir.filePath("Qxsetup.Ini")});
    }

    // Searches the direct entries of each top menu only. An item inside a submenu is not found and
    // gives null.
    QAction* MenuItem(const QString& caption) const
    {
        for (QAction* top : window->menuBar()->actions()) {
            for (QAction* item : top->menu()->actions()) {
                if (QString(item->text()).remove(QLatin1Char('&')) == caption)
                    return item;
            }
        }
        return nullptr;
    }

    // Chooses a port through the menu item, as a user would, and accepts.
    void ChoosePort(int index, const QString& address = {})
    {
        // The answer is prepared before the menu item is triggered, because the dialog runs inside
        // trigger(). The lambda keeps its own copies of index and address, as it may be called
        // after this function has returned.
        script.AnswerDialog([index, address](QDialog& dialog) {
            auto& ports = dynamic_cast<TSchnittstelle&>(dialog);
            EXPECT_EQ(ports.windowTitle(), "Parallelschnittstelle einstellen");
            // The index comes before the address, because choosing an entry fills or clears the
            // address field and would overwrite a text set earlier.
            ports.ComboBoxPort->setCurrentIndex(index);
            if (!address.isEmpty())
                ports.SetErgebnis(address);
            ports.AcceptClick();
            return ports.result();
        });
        QAction* item = MenuItem("Parallelschnittstelle LPTx");
        ASSERT_NE(item, nullptr);
        item->trigger();
    }

    QString Connection() const { return window->Status().ConnectStatus->Text(); }
    QString PortPanel() const { return window->Status().LPTStatus->Text(); }
    QString Message() const { return window->Status().SMessage->Text(); }

    QTemporaryDir dir;
    qx::MessageScript script;
    std::unique_ptr<SimPort> port;
    std::unique_ptr<ListingPort> listing;
    std::unique_ptr<TMainForm> window;
};

TEST_F(PortChoice, SwitchingToLpt2AndBackDropsAndRestoresTheConnection)
{
    // No settings file is written, so the window starts at LPT1, address 0378, where the device
    // is.
    Open(0x378);
    window->Timer1Timer();
    window->Timer1Timer();
    ASSERT_EQ(Connection(), "VERBINDUNG HERGESTELLT");
    ASSERT_EQ(window->Timer1().interval(), 100) << "polling live values";

    ChoosePort(1);
    // Checked before the next tick: the choice itself clears the panel, and only the tick tries
    // the new address.
    EXPECT_TRUE(Connection().isEmpty()) << "the choice ends the poll at the old address";
    window->Timer1Timer();
    EXPECT_EQ(Connection(), "KEINE VERBINDUNG");
    EXPECT_EQ(PortPanel(), "LPT2: 0278");
    EXPECT_EQ(window->Timer1().interval(), 1000) << "the next attempt follows within a second";

    ChoosePort(0);
    window->Timer1Timer();
    EXPECT_EQ(Connection(), "VERBINDUNG HERGESTELLT");
    EXPECT_EQ(PortPanel(), "LPT1: 0378");
    // The port dialog had a prepared answer each time, and losing the connection raised no message
    // box.
    EXPECT_EQ(script.Unscripted(), 0);
    EXPECT_TRUE(script.Texts().isEmpty());
}

// Which device values the window shows: level, GALA, VOX state, program version, serial, and
// a choice checked in any of the radio groups.
QList<bool> DeviceValuesShown(const QWidget& window)
{
    bool checked = false;
    // One checked button in any group is enough. The flag is true as soon as one is found and
    // stays so.
    for (const QRadioButton* button : window.findChildren<QRadioButton*>())
        checked = checked || button->isChecked();
    // The order of the entries is the same for each call, so a failing comparison shows which
    // value stayed. isHidden is used because the window is not shown, which would make isVisible
    // false for all labels.
    return {Eingangsbereich->Pegel->GetInfoActive(),
            GALAbereich->Prozent->GetInfoActive(),
            Absorberbereich->Vox->Status->GetInfoActive(),
            !Absorberbereich->Status->ProgrammversionNr->isHidden(),
            !Absorberbereich->Status->SerienNr1->isHidden(),
            checked};
}

// A port without a device and a device lost while polling look the same: no value of the
// device that was there stays beside "KEINE VERBINDUNG".
TEST_F(PortChoice, NoDeviceValuesStayWithoutADevice)
{
    const QList<bool> none = {false, false, false, false, false, false};
    const QList<bool> all = {true, true, true, true, true, true};
    // The device lost first: the port change is stored in the settings file.
    for (const bool byPortChange : {false, true}) {
        // The second pass writes no settings file either. The first pass only detaches the device
        // and stores no other port, so both passes start at 0378.
        Open(0x378);
        window->Timer1Timer();
        window->Timer1Timer();
        ASSERT_EQ(Connection(), "VERBINDUNG HERGESTELLT");
        EXPECT_EQ(DeviceValuesShown(*window), all);
        if (byPortChange)
            ChoosePort(1);
        else
            port->SetAttached(false);
        window->Timer1Timer();
        // A second tick without a device must not bring any value back.
        window->Timer1Timer();
        EXPECT_EQ(Connection(), "KEINE VERBINDUNG");
        EXPECT_EQ(DeviceValuesShown(*window), none) << (byPortChange ? "port change" : "device lost");
        // The window must be gone before the next Open replaces the port and the listing it points
        // to.
        window.reset();
    }
}

TEST_F(PortChoice, ACardAtAnIndividualAddressIsReached)
{
    // The device sits at D010 while the window starts at its default port, so the first attempt
    // fails.
    Open(0xD010);
    window->Timer1Timer();
    EXPECT_EQ(Connection(), "KEINE VERBINDUNG");
    // Index 4 is the entry for an individual address. The digits are given in lower case, the
    // panel shows them in upper case, and the settings hold the number.
    ChoosePort(4, "d010");
    window->Timer1Timer();
    EXPECT_EQ(Connection(), "VERBINDUNG HERGESTELLT");
    EXPECT_EQ(PortPanel(), "PC-Card:D010");
    EXPECT_EQ(window->Settings().GetPort(), 0xD010);
}

TEST_F(PortChoice, ASettingsFileWithANonDefaultPortIsUsedFromTheStart)
{
    // The file holds the address in decimal: 0278 hexadecimal is 2 * 256 + 7 * 16 + 8 = 632.
    Open(0x278, "[Interface]\nPort=632\nPortIndex=1\n");
    EXPECT_EQ(window->Settings().GetPortIndex(), 1);
    EXPECT_EQ(window->Settings().GetPort(), 632);
    window->Timer1Timer();
    EXPECT_EQ(Connection(), "VERBINDUNG HERGESTELLT");
    EXPECT_EQ(PortPanel(), "LPT2: 0278");

    // A dialog built on the same settings must open on the stored entry and its address.
    TSchnittstelle dialog(window.get(), window->Settings());
    EXPECT_EQ(dialog.ComboBoxPort->currentIndex(), 1);
    EXPECT_EQ(dialog.EditFeld->Text(), "0278");
}

TEST_F(PortChoice, WithoutAnAnswerTheMessagePanelNamesThePresentPortsOnce)
{
    // The settings name 0278 but the device answers at 0378, so each attempt fails and the window
    // has reason to name the ports.
    Open(0x378, "[Interface]\nPort=632\nPortIndex=1\n", "0378 (/dev/parport0), D010 (/dev/parport1)");
    window->Timer1Timer();
    EXPECT_EQ(Connection(), "KEINE VERBINDUNG");
    EXPECT_EQ(Message(), "Vorhandene Schnittstellen: 0378 (/dev/parport0), D010 (/dev/parport1)");

    // The poll retries every second; the panel is free for other texts meanwhile.
    window->Status().SMessage->Show("Hinweis");
    // This attempt fails as well, but the list was already named for this choice, so the other
    // text stays.
    window->Timer1Timer();
    EXPECT_EQ(Message(), "Hinweis");

    // A new choice that fails again names them again.
    ChoosePort(3);
    // Entry 3 is the card at 1420, where no device answers either.
    window->Timer1Timer();
    EXPECT_EQ(Message(), "Vorhandene Schnittstellen: 0378 (/dev/parport0), D010 (/dev/parport1)");
}

TEST_F(PortChoice, APortTheLibraryCannotFindIsToldOnceInItsOwnWords)
{
    const std::string missing = "Keine Parallelschnittstelle mit der Basisadresse 0x0278 gefunden "
                                "(/proc/sys/dev/parport). Vorhanden: parport0 (0x0378).";
    Open(0x378, "[Interface]\nPort=632\nPortIndex=1\n", "0378 (/dev/parport0)");
    // The text must be in place before the first tick, since the failed attempt there is what
    // reports it.
    listing->SetLastError(missing);
    window->Timer1Timer();
    EXPECT_EQ(Connection(), "KEINE VERBINDUNG");
    // Its text already names the ports there are: no second list beside it.
    EXPECT_EQ(script.Texts(), QStringList{QString::fromStdString(missing)});
    // The same words also stand in the message panel, in place of the port list given to Open.
    EXPECT_EQ(Message(), QString::fromStdString(missing));
    window->Timer1Timer();
    EXPECT_EQ(script.Texts().size(), 1) << "told once, not every second";
}

TEST_F(PortChoice, AMachineWithoutPortsSaysSoAndALibraryThatCannotTellSaysNothing)
{
    Open(0x378, "[Interface]\nPort=632\nPortIndex=1\n", "");
    window->Timer1Timer();
    EXPECT_EQ(Message(), "Vorhandene Schnittstellen: keine");

    // Taken down from the user to the used: the window points to the listing, and the listing
    // refers to the port that Open replaces first.
    window.reset();
    listing.reset();
    Open(0x378, {}, std::nullopt);
    // With the device detached the attempt fails whichever address the settings file from the
    // first part names.
    port->SetAttached(false);
    window->Timer1Timer();
    EXPECT_EQ(Connection(), "KEINE VERBINDUNG");
    EXPECT_FALSE(Message().startsWith("Vorhandene")) << Message().toStdString();
}

} // namespace
} // namespace qxtest
