// The "Service" menu in the main window on the simulated device, as a user drives it:
// a transfer through the menu, input locked while it runs, the new version after the
// restart and after starting the program again.

#include "ServiceFixture.h"

#include "params/AbsorberStatusUnit.h"
#include "params/AbsorberbereichUnit.h"
#include "params/LabelUnit.h"
#include "service/PrgTransferUnit.h"
#include "shell/MainUnit.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace qxtest {
namespace {

using qx::ModalResult;

QAction* FindAction(QMenu* menu, const QString& caption)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == caption)
            return action;
        if (action->menu()) {
            if (QAction* found = FindAction(action->menu(), caption))
                return found;
        }
    }
    return nullptr;
}

// Looks at the window each time the transfer asks for Escape, i.e. after every word.
struct WindowWatch final : IEscapeKey {
    TMainForm* window = nullptr;
    int calls = 0;
    int unlocked = 0;
    bool closeRefused = false;
    bool EscapePressed() override
    {
        ++calls;
        if (!window)
            return false;
        if (calls == 10)
            closeRefused = !window->close();
        bool anyEnabled = window->centralWidget()->isEnabled() || window->Timer1().isActive();
        for (QAction* top : window->menuBar()->actions()) {
            for (QAction* item : top->menu()->actions())
                anyEnabled = anyEnabled || item->isEnabled();
        }
        unlocked += anyEnabled ? 1 : 0;
        return false;
    }
};

class ServiceMenu : public ::testing::Test {
protected:
    ServiceMenu()
    {
        qputenv("APPDATA", dir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
        state = dir.filePath(QStringLiteral("device.state")).toStdString();
    }

    void Start()
    {
        watch.window = nullptr;
        window.reset();
        port = std::make_unique<SimPort>(0x378, state);
        window = std::make_unique<TMainForm>(
            TMainForm::Environment{port.get(), &port->Clock(), &watch, dir.filePath("Qxsetup.Ini")});
        watch.window = window.get();
        window->Timer1Timer();
        ASSERT_TRUE(window->AlleWerteEingelesen());
    }

    QString ProgramVersion() const { return Absorberbereich->Status->ProgrammversionNr->text(); }

    ~ServiceMenu() override
    {
        watch.window = nullptr;
        window.reset();
    }

    QTemporaryDir dir;
    std::string state;
    WindowWatch watch;
    std::unique_ptr<SimPort> port;
    std::unique_ptr<TMainForm> window;
    qx::MessageScript script;
};

TEST_F(ServiceMenu, TransferThroughTheMenuSurvivesARestartOfTheProgram)
{
    Start();
    EXPECT_EQ(ProgramVersion(), QStringLiteral("23"));
    DspFile file;
    file.code = DspFile::Code(64, 42);
    QFile out(AppDataFolder + QStringLiteral("/DspBin/neu.dsp"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(file.Bytes());
    out.close();

    script.AnswerDialog([](QDialog& dialog) {
        auto& transfer = static_cast<TPrgTransfer&>(dialog);
        transfer.ListBox1->setCurrentItem(transfer.ListBox1->findItems("neu.dsp", Qt::MatchStartsWith).value(0));
        transfer.ListBox1Click();
        transfer.ButtonAccept->click();
        return dialog.result();
    });
    for (ModalResult answer : {ModalResult::Yes, ModalResult::OK, ModalResult::OK})
        script.Answer(answer);
    QAction* item = FindAction(window->ServiceMenu(), QStringLiteral("Programmübertragung"));
    ASSERT_TRUE(item);
    item->trigger();

    EXPECT_EQ(script.Texts().value(2), QStringLiteral("Neue Software Version 42 aktiv"));
    EXPECT_EQ(ProgramVersion(), QStringLiteral("42"));
    EXPECT_GE(watch.calls, 65);
    EXPECT_EQ(watch.unlocked, 0) << "menus, controls and poll stay off during the transfer";
    EXPECT_TRUE(watch.closeRefused) << "the window does not close under a running transfer";
    EXPECT_EQ(script.Texts().size(), 3) << "not even the question to quit";
    EXPECT_TRUE(window->centralWidget()->isEnabled());
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(FindAction(window->ServiceMenu(), QStringLiteral("Memory Dump: Wortseriell"))->isEnabled());
    EXPECT_TRUE(window->Timer1().isActive());
    EXPECT_TRUE(window->Status().SMessage->Text().isEmpty());

    // Quit and start again: the device still runs the new program.
    Start();
    EXPECT_EQ(ProgramVersion(), QStringLiteral("42"));
}

// A result stays readable while the pointer moves over the controls, and goes when the next
// command starts.
TEST_F(ServiceMenu, AResultOutlivesTheHintsUntilTheNextCommand)
{
    Start();
    window->show();
    QWidget* control = window->findChild<QWidget*>(QStringLiteral("TiefPass"));
    ASSERT_NE(control, nullptr);
    const QString hint = QStringLiteral("Tiefpassfilter für beide Mikrofoneingänge (Hilfe: Selektieren/F1)");
    auto message = [this] { return window->Status().SMessage->Text(); };

    FindAction(window->ServiceMenu(), QStringLiteral("Programmlänge        (0..4095)"))->trigger();
    EXPECT_EQ(message(), QStringLiteral("Programmspeicherlänge: 512"));
    QTest::mouseMove(control, control->rect().center());
    QTest::mouseMove(window->centralWidget(), QPoint(2, 2));
    EXPECT_EQ(message(), QStringLiteral("Programmspeicherlänge: 512"));

    port->Device().SetNoVoltage(true);
    script.Answer(ModalResult::OK);
    FindAction(window->ServiceMenu(), QStringLiteral("Checksumme Flash      (0=OK)"))->trigger();
    EXPECT_EQ(script.Texts(), QStringList{QStringLiteral("Verbindungsfehler zum Quietrix")});
    EXPECT_TRUE(message().isEmpty()) << "the result of the command before";

    // With no result standing the hints come back.
    QTest::mouseMove(control, control->rect().center());
    EXPECT_EQ(message(), hint);
}

// The ten items in their order, with captions, shortcuts, and what each one opens or shows.
TEST_F(ServiceMenu, TenItemsInOrderEachWiredToItsHandler)
{
    Start();
    script.SetFallbackAnswer(ModalResult::No);
    QStringList captions;
    QStringList shortcuts;
    for (QAction* action : window->ServiceMenu()->actions()) {
        if (action->menu()) {
            EXPECT_EQ(action->text(), QStringLiteral("Testen"));
            for (QAction* test : action->menu()->actions()) {
                captions << test->text();
                shortcuts << test->shortcut().toString();
            }
        } else {
            captions << action->text();
            shortcuts << action->shortcut().toString();
        }
    }
    EXPECT_EQ(captions, (QStringList{"Programmübertragung", "Primärinitialisierung", "Seriennummer einstellen",
                                     "Speichertest           (1..32768)", "Checksumme Flash      (0=OK)",
                                     "Programmlänge        (0..4095)", "Flash-Tmp  Vergleich",
                                     "Flash-Programm Vergleich", "Flash Dump:     Byteseriell",
                                     "Memory Dump: Wortseriell"}));
    EXPECT_EQ(shortcuts, (QStringList{"F6", "F7", "F8", "Ctrl+Alt+S", "Ctrl+Alt+C", "Ctrl+Alt+L", "Ctrl+Alt+T",
                                      "Ctrl+Alt+P", "Ctrl+Alt+F", "Ctrl+Alt+M"}));

    // What each item leads to; dialogs are cancelled, questions declined.
    const QStringList effects = {"dialog Programmtransfer zum Quietrix", "dialog Programmtransfer zum Quietrix",
                                 "box ACHTUNG! Seriennummer sollte nicht verändert werden\rTrotzdem fortfahren ?",
                                 "status Ergebnis Speichertest: 32768", "status Crc Flash: 0",
                                 "status Programmspeicherlänge: 512", "status Ende 0",
                                 "status Speichervergleich OK, bis zur Adresse: 4096", "dialog Dump", "dialog Dump"};
    for (int i = 0; i < captions.size(); ++i) {
        script.ClearRecords();
        FindAction(window->ServiceMenu(), captions[i])->trigger();
        QString effect = QStringLiteral("status ") + window->Status().SMessage->Text();
        if (!script.Dialogs().empty())
            effect = QStringLiteral("dialog ") + script.Dialogs().front().title;
        else if (!script.Messages().empty())
            effect = QStringLiteral("box ") + script.Texts().front();
        EXPECT_EQ(effect, effects[i]) << captions[i].toStdString();
        EXPECT_TRUE(window->Timer1().isActive());
        EXPECT_TRUE(window->centralWidget()->isEnabled());
    }
}

} // namespace
} // namespace qxtest
