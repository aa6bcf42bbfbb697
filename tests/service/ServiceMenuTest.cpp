// The "Service" menu in the main window on the simulated device, as a user drives it:
// a transfer through the menu, input locked while it runs, the new version after the
// restart and after starting the program again.

#include "ServiceFixture.h"

#include "params/AbsorberStatusUnit.h"
#include "params/AbsorberbereichUnit.h"
#include "params/LabelUnit.h"
#include "platform/EscapeKeyFilter.h"
#include "platform/WindowTitle.h"
#include "protocol/CommandByte.h"
#include "service/DumpUnit.h"
#include "service/PrgTransferUnit.h"
#include "service/ServiceUnit.h"
#include "sets/EingabeUnit.h"
#include "shell/MainServiceHost.h"
#include "shell/MainUnit.h"

#include <QAccessible>
#include <QAction>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace qxtest {
namespace {

using qx::ModalResult;

// A caption as it reads, without the mark of its underlined letter.
QString Caption(const QAction* action)
{
    return QString(action->text()).remove(QLatin1Char('&'));
}

QAction* FindAction(QMenu* menu, const QString& caption)
{
    for (QAction* action : menu->actions()) {
        if (Caption(action) == caption)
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
    // Where the keys a test types reach the link, as in the program.
    qx::EscapeKeyFilter* filter = nullptr;
    int calls = 0;
    int unlocked = 0;
    bool closeRefused = false;
    bool EscapePressed() override
    {
        ++calls;
        if (!window)
            return Pressed();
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
    bool Pressed() { return filter && filter->TakeEscapePress(); }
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

    void Activate()
    {
        window->show();
        QApplication::setActiveWindow(window.get());
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void WriteProgram(const QString& name, std::uint8_t version)
    {
        DspFile file;
        file.code = DspFile::Code(16, version);
        QFile out(AppDataFolder + QStringLiteral("/DspBin/") + name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.Bytes());
    }

    // The user goes on past the warning, enters `serial` and confirms the result.
    void AnswerSerialNumber(const QString& serial)
    {
        script.Answer(ModalResult::Yes);
        script.AnswerDialog([serial](QDialog& dialog) {
            auto& input = static_cast<TEingabe&>(dialog);
            input.SetErgebnis(serial);
            input.AcceptClick();
            return dialog.result();
        });
        script.Answer(ModalResult::OK);
    }

    // The user picks `name` in the transfer window with the keyboard and presses Enter.
    void PickWithKeys(const QString& name)
    {
        script.AnswerDialog([name](QDialog& dialog) {
            auto& transfer = static_cast<TPrgTransfer&>(dialog);
            transfer.show();
            QTest::keyClick(transfer.ListBox1, Qt::Key_Home);
            while (!transfer.ListBox1->currentItem()->text().startsWith(name) &&
                   transfer.ListBox1->currentRow() + 1 < transfer.ListBox1->count())
                QTest::keyClick(transfer.ListBox1, Qt::Key_Down);
            QTest::keyClick(transfer.ListBox1, Qt::Key_Return);
            return dialog.result();
        });
    }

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
        transfer.ListBox1->setCurrentItem(
            transfer.ListBox1->findItems("neu.dsp", Qt::MatchStartsWith).value(0));
        transfer.ButtonAccept->click();
        return dialog.result();
    });
    for (ModalResult answer : {ModalResult::Yes, ModalResult::OK, ModalResult::OK})
        script.Answer(answer);
    QAction* item = FindAction(window->ServiceMenu(), QStringLiteral("Programmübertragung"));
    ASSERT_TRUE(item);
    item->trigger();

    EXPECT_EQ(script.Texts().value(3), QStringLiteral("Neue Software Version 42 aktiv"));
    EXPECT_EQ(ProgramVersion(), QStringLiteral("42"));
    EXPECT_GE(watch.calls, 65);
    EXPECT_EQ(watch.unlocked, 0) << "menus, controls and poll stay off during the transfer";
    EXPECT_TRUE(watch.closeRefused) << "the window does not close under a running transfer";
    ASSERT_EQ(script.Texts().size(), 4) << "not even the question to quit";
    EXPECT_EQ(script.Texts().value(0), TMainServiceHost::CloseRefusedText())
        << "but a notice that Escape aborts";
    EXPECT_FALSE(script.Messages()[0].request.modal);
    EXPECT_TRUE(window->centralWidget()->isEnabled());
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(FindAction(window->ServiceMenu(), QStringLiteral("Memory Dump: Wortseriell"))->isEnabled());
    EXPECT_TRUE(window->Timer1().isActive());
    EXPECT_TRUE(window->Status().SMessage->Text().isEmpty());

    // Quit and start again: the device still runs the new program.
    Start();
    EXPECT_EQ(ProgramVersion(), QStringLiteral("42"));
}

// A device that reports the version word it reported before (the same program written again,
// or a device that numbers every program alike): a success with a note, never a failure.
TEST_F(ServiceMenu, TheSameVersionAsBeforeTheTransferIsNotedNotFailed)
{
    Start();
    watch.window = nullptr;
    port->Device().SetProgramNumbering(sim::Quietrix::ProgramNumbering::Fixed, 23);
    WriteProgram(QStringLiteral("neu.dsp"), 42);
    PickWithKeys(QStringLiteral("neu.dsp"));
    for (ModalResult answer : {ModalResult::Yes, ModalResult::OK, ModalResult::OK})
        script.Answer(answer);
    Activate();
    QTest::keyClick(window.get(), Qt::Key_F6);

    ASSERT_EQ(script.Texts().size(), 3);
    EXPECT_EQ(script.Texts()[2],
              QStringLiteral("Neue Software Version 23 aktiv\r"
                             "Der Quietrix meldet dieselbe Version wie vor der Übertragung."));
    EXPECT_EQ(script.Messages()[2].request.type, qx::MsgType::Information);
    EXPECT_EQ(script.Beeps(), 0);
    EXPECT_EQ(ProgramVersion(), QStringLiteral("23"));
    EXPECT_EQ(port->Device().FlashProgram(), DspFile::Code(16, 42));
}

// What a screen reader hears of a window: the interface of the given name below it.
QAccessibleInterface* Heard(QAccessibleInterface* root, const QString& name)
{
    if (root->text(QAccessible::Name) == name)
        return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (QAccessibleInterface* child = root->child(i))
            if (QAccessibleInterface* found = Heard(child, name))
                return found;
    return nullptr;
}

// The value a reader hears beside a caption: the label the caption labels.
QString HeardBeside(QAccessibleInterface* root, const QString& caption)
{
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        if (!child)
            continue;
        const auto labels = child->relations(QAccessible::Label);
        if (!labels.isEmpty() && labels.first().first->text(QAccessible::Name) == caption)
            return child->text(QAccessible::Name);
        const QString inside = HeardBeside(child, caption);
        if (!inside.isEmpty())
            return inside;
    }
    return QString();
}

// A whole transfer as a screen reader user runs it: F6, then the list and the button found by
// the names a reader hears, the highlighted row and the file's header read out, "Start"
// pressed through its action, and the new version read beside its caption.
TEST_F(ServiceMenu, AScreenReaderUserRunsAWholeTransfer)
{
    Start();
    watch.window = nullptr;
    WriteProgram(QStringLiteral("alt.dsp"), 41);
    WriteProgram(QStringLiteral("neu.dsp"), 42);
    QString title;
    QString row;
    QString header;
    script.AnswerDialog([&](QDialog& dialog) {
        dialog.show();
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(&dialog);
        title = heard->text(QAccessible::Name);
        QAccessibleInterface* list = Heard(heard, QStringLiteral("Programmdateien"));
        QAccessibleInterface* start = Heard(heard, QStringLiteral("Start"));
        QAccessibleInterface* memo = Heard(heard, QStringLiteral("Dateikopf"));
        if (!list || !start || !memo || !list->tableInterface() || !memo->textInterface())
            return dialog.result();
        auto* keys = static_cast<QWidget*>(list->object());
        keys->setFocus();
        QTest::keyClick(keys, Qt::Key_Home);
        for (int step = 0; step < 3 && !row.startsWith(QStringLiteral("neu.dsp")); ++step) {
            QTest::keyClick(keys, Qt::Key_Down);
            const auto cells = list->tableInterface()->selectedCells();
            row = cells.isEmpty() ? QString() : cells.first()->text(QAccessible::Name);
        }
        header = memo->textInterface()->text(0, memo->textInterface()->characterCount());
        EXPECT_EQ(start->role(), QAccessible::Button);
        start->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The press clicks the button the way a person's click looks: a moment later.
        for (int wait = 0; wait < 50 && dialog.isVisible(); ++wait)
            QTest::qWait(20);
        return dialog.result();
    });
    for (ModalResult answer : {ModalResult::Yes, ModalResult::OK, ModalResult::OK})
        script.Answer(answer);
    Activate();
    QTest::keyClick(window.get(), Qt::Key_F6);

    EXPECT_EQ(title, QStringLiteral("Programmtransfer zum Quietrix"));
    EXPECT_TRUE(row.startsWith(QStringLiteral("neu.dsp"))) << row.toStdString();
    EXPECT_TRUE(header.startsWith(QStringLiteral("Programmbeschreibung: "))) << header.toStdString();
    ASSERT_EQ(script.Texts().size(), 3) << script.Texts().join(u'|').toStdString();
    EXPECT_EQ(script.Texts()[2], QStringLiteral("Neue Software Version 42 aktiv"));
    EXPECT_EQ(port->Device().FlashProgram(), DspFile::Code(16, 42));
    EXPECT_EQ(
        HeardBeside(QAccessible::queryAccessibleInterface(window.get()), QStringLiteral("Programmversion:")),
        QStringLiteral("42"));
}

// A result stays readable while the pointer moves over the controls, and goes when the next
// command starts.
TEST_F(ServiceMenu, AResultOutlivesTheHintsUntilTheNextCommand)
{
    Start();
    watch.window = nullptr; // it would ask to close the window during the long wait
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
    watch.window = nullptr;
    script.SetFallbackAnswer(ModalResult::No);
    QStringList captions;
    QStringList shortcuts;
    for (QAction* action : window->ServiceMenu()->actions()) {
        if (action->menu()) {
            EXPECT_EQ(Caption(action), QStringLiteral("Testen"));
            for (QAction* test : action->menu()->actions()) {
                captions << Caption(test);
                shortcuts << test->shortcut().toString();
            }
        } else {
            captions << Caption(action);
            shortcuts << action->shortcut().toString();
        }
    }
    EXPECT_EQ(captions, (QStringList{"Programmübertragung", "Primärinitialisierung",
                                     "Seriennummer einstellen", "Speichertest           (1..32768)",
                                     "Checksumme Flash      (0=OK)", "Programmlänge        (0..4095)",
                                     "Flash-Tmp  Vergleich", "Flash-Programm Vergleich",
                                     "Flash Dump:     Byteseriell", "Memory Dump: Wortseriell"}));
    EXPECT_EQ(shortcuts, (QStringList{"F6", "F7", "F8", "Ctrl+Alt+S", "Ctrl+Alt+C", "Ctrl+Alt+L",
                                      "Ctrl+Alt+T", "Ctrl+Alt+P", "Ctrl+Alt+F", "Ctrl+Alt+M"}));

    // What each item leads to; dialogs are cancelled, questions declined.
    const QStringList effects = {
        "dialog Programmtransfer zum Quietrix",
        "dialog Programmtransfer zum Quietrix",
        "box ACHTUNG! Seriennummer sollte nicht verändert werden\rTrotzdem fortfahren ?",
        "status Ergebnis Speichertest: 32768",
        "status Crc Flash: 0",
        "status Programmspeicherlänge: 512",
        "status Ende 0",
        "status Speichervergleich OK, bis zur Adresse: 4096",
        "dialog Dump",
        "dialog Dump"};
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

// Each service command chosen by its key while the poll talks to the device waits until that
// exchange is over and then runs whole: no false failure, every frame reaches the device
// intact, the poll's first, and the primary boot does not drive the port inside a frame.
TEST_F(ServiceMenu, CommandsChosenDuringAnExchangeWaitForTheLink)
{
    Start();
    watch.window = nullptr;
    Activate();
    WriteProgram(QStringLiteral("neu.dsp"), 42);
    const QString flashed = QStringLiteral("Flashprogrammierung mit 32 Bytes erfolgreich durchgeführt");
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::function<void()> prepare;
        QString effect; // the last box, else the status text, else the first dialog
    };
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    const Case cases[] = {
        {"Speichertest", Qt::Key_S, ctrlAlt, {}, "status Ergebnis Speichertest: 32768"},
        {"Checksumme", Qt::Key_C, ctrlAlt, {}, "status Crc Flash: 0"},
        {"Programmlänge", Qt::Key_L, ctrlAlt, {}, "status Programmspeicherlänge: 512"},
        {"Flash-Tmp", Qt::Key_T, ctrlAlt, {}, "status Ende 0"},
        {"Flash-Programm", Qt::Key_P, ctrlAlt, {}, "status Speichervergleich OK, bis zur Adresse: 4096"},
        {"Flash Dump", Qt::Key_F, ctrlAlt, {}, "dialog Dump"},
        {"Memory Dump", Qt::Key_M, ctrlAlt, {}, "dialog Dump"},
        {"Seriennummer", Qt::Key_F8, Qt::NoModifier, [this] { AnswerSerialNumber(QStringLiteral("200")); },
         "box Die neue Seriennummer \"200\" wurde erfolgreich übertragen !"},
        {"Programmübertragung", Qt::Key_F6, Qt::NoModifier,
         [this] {
             PickWithKeys(QStringLiteral("neu.dsp"));
             for (ModalResult answer : {ModalResult::Yes, ModalResult::OK, ModalResult::OK})
                 script.Answer(answer);
         },
         "box Neue Software Version 42 aktiv"},
        {"Primärinitialisierung", Qt::Key_F7, Qt::NoModifier,
         [this] {
             PickWithKeys(QStringLiteral("neu.dsp"));
             script.Answer(ModalResult::OK);
             script.Answer(ModalResult::OK);
         },
         "box " + flashed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Activate(); // the transfer window was the active one
        ASSERT_TRUE(window->AlleWerteEingelesen());
        script.ClearRecords();
        if (c.prepare)
            c.prepare();
        port->Device().ClearAcceptedFrames();
        port->Device().ClearReceivedFrames();
        const int resyncs = port->Device().ResyncCount();
        bool pressedDuringExchange = false;
        QTimer::singleShot(0, window.get(), [&] {
            pressedDuringExchange = window->Link().Busy();
            QTest::keyClick(window.get(), c.key, c.modifiers);
        });
        window->Timer1Timer();
        EXPECT_TRUE(pressedDuringExchange);
        QApplication::processEvents();

        QString effect = QStringLiteral("status ") + window->Status().SMessage->Text();
        if (!script.Messages().empty())
            effect = QStringLiteral("box ") + script.Texts().back();
        else if (!script.Dialogs().empty())
            effect = QStringLiteral("dialog ") + script.Dialogs().front().title;
        EXPECT_EQ(effect, c.effect);
        EXPECT_EQ(script.PendingAnswers(), 0u);
        EXPECT_EQ(script.Beeps(), 0);
        ASSERT_FALSE(port->Device().AcceptedFrames().empty());
        EXPECT_EQ(QXProtocol::SplitCommand(port->Device().AcceptedFrames().front().command).type, 5u)
            << "the poll's frame comes first";
        for (const auto& frame : port->Device().ReceivedFrames())
            EXPECT_TRUE(frame.intact) << int(frame.command);
        EXPECT_EQ(port->Device().ResyncCount(), resyncs);
        EXPECT_TRUE(window->Timer1().isActive());
        EXPECT_TRUE(window->centralWidget()->isEnabled());
        // The next poll reads the device afresh where the command asked for it.
        window->Timer1Timer();
    }
    EXPECT_EQ(ProgramVersion(), QStringLiteral("42"));
}

// The serial number written through F8 is what the device information shows, as entered, and
// the model's serial is the new number (the window's one owner of both).
TEST_F(ServiceMenu, AWrittenSerialNumberIsShownAndKeptByTheModel)
{
    Start();
    Activate();
    ASSERT_TRUE(window->Model().VersionRead());
    AnswerSerialNumber(QStringLiteral("00129"));
    QTest::keyClick(window.get(), Qt::Key_F8);
    EXPECT_EQ(script.Texts().back(),
              QStringLiteral("Die neue Seriennummer \"00129\" wurde erfolgreich übertragen !"));
    EXPECT_EQ(Absorberbereich->Status->SerienNr1->text(), QStringLiteral("00129"));
    EXPECT_EQ(window->Model().VersionRead()->serial, 129);
}

// With no device the commands wait long for answers: the window keeps being repainted, wears
// the busy cursor meanwhile and not after, and closing it tells that Escape aborts.
TEST_F(ServiceMenu, LongWaitsKeepTheWindowAliveAndClosingTellsAboutEscape)
{
    Start();
    watch.window = nullptr;
    Activate();
    port->SetAttached(false);
    int passes = 0;
    int busyPasses = 0;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        ++passes;
        busyPasses += window->cursor().shape() == Qt::WaitCursor ? 1 : 0;
    });
    watch.start();
    script.Answer(ModalResult::OK);
    QTimer::singleShot(0, window.get(), [&] { window->close(); });
    FindAction(window->ServiceMenu(), QStringLiteral("Speichertest           (1..32768)"))->trigger();
    watch.stop();
    EXPECT_GE(busyPasses, 30) << passes << " passes of the event loop during about four seconds of waiting";
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(script.Messages().size(), 2u);
    EXPECT_EQ(script.Messages()[0].request.text, TMainServiceHost::CloseRefusedText());
    EXPECT_FALSE(script.Messages()[0].request.modal);
    EXPECT_EQ(script.Messages()[1].request.text, QStringLiteral("Verbindungsfehler zum Quietrix"));
}

// With no device answering, each service command waits seconds for an answer. Escape, pressed
// a second into the wait, ends it at once, and a stop the user asked for is told as such: no
// error box, no beep.
TEST_F(ServiceMenu, EscapeEndsEveryWaitForADeviceThatDoesNotAnswer)
{
    Start();
    qx::EscapeKeyFilter filter;
    watch.window = nullptr;
    watch.filter = &filter;
    WriteProgram(QStringLiteral("neu.dsp"), 42);
    port->SetAttached(false);
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::function<void()> prepare;
        QString effect; // the last box, else the status text
    };
    QString dumpTitle;
    const Case cases[] = {
        {"Speichertest", Qt::Key_S, ctrlAlt, {}, "status Abgebrochen"},
        {"Flash-Tmp", Qt::Key_T, ctrlAlt, {}, "box Vergleich bei Adresse 0 abgebrochen"},
        {"Flash-Programm", Qt::Key_P, ctrlAlt, {}, "box Vergleich bei Adresse 0 abgebrochen"},
        {"Seriennummer", Qt::Key_F8, Qt::NoModifier, [this] { AnswerSerialNumber(QStringLiteral("200")); },
         "box Die Seriennummer wurde nicht übertragen: abgebrochen."},
        {"Programmübertragung", Qt::Key_F6, Qt::NoModifier,
         [this] {
             PickWithKeys(QStringLiteral("neu.dsp"));
             script.Answer(ModalResult::OK);
         },
         "box Flashprogrammierung abgebrochen"},
        {"Memory Dump", Qt::Key_M, ctrlAlt,
         [this, &dumpTitle] {
             script.AnswerDialog([&dumpTitle](QDialog& dialog) {
                 auto& dump = static_cast<TDump&>(dialog);
                 dump.show();
                 dump.FormActivate();
                 dumpTitle = dump.windowTitle();
                 return dialog.result();
             });
         },
         ""},
    };
    const int serial = port->Device().SerialNumber();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Activate();
        script.ClearRecords();
        if (c.prepare)
            c.prepare();
        // A second into the wait the user presses Escape, wherever the focus is.
        const std::int64_t start = port->Clock().Counter();
        bool pressed = false;
        QTimer person;
        QObject::connect(&person, &QTimer::timeout, [&] {
            if (pressed || port->Clock().Counter() - start < 1'000'000'000)
                return;
            pressed = true;
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
            QTest::keyClick(target, Qt::Key_Escape);
        });
        person.start(0);
        QTest::keyClick(window.get(), c.key, c.modifiers);
        person.stop();
        const std::int64_t tookMs = (port->Clock().Counter() - start) / 1'000'000;

        EXPECT_TRUE(pressed);
        EXPECT_LT(tookMs, 1500) << "no wait runs on after Escape";
        QString effect = QStringLiteral("status ") + window->Status().SMessage->Text();
        if (!script.Messages().empty()) {
            effect = QStringLiteral("box ") + script.Texts().back();
            EXPECT_EQ(script.Messages().back().request.type, qx::MsgType::Information);
        }
        if (!c.effect.isEmpty()) {
            EXPECT_EQ(effect, c.effect);
        }
        EXPECT_EQ(script.Beeps(), 0);
        EXPECT_EQ(script.PendingAnswers(), 0u);
        EXPECT_TRUE(window->Timer1().isActive());
        EXPECT_TRUE(window->centralWidget()->isEnabled());
    }
    EXPECT_EQ(dumpTitle, QStringLiteral("Dump (abgebrochen)"));
    EXPECT_EQ(port->Device().SerialNumber(), serial) << "nothing reached the device";
}

// The dump window leaves the main window open to a close request, which is told how the dump
// ends instead of being dropped; the title tells that the dump is complete.
TEST_F(ServiceMenu, ClosingTheMainWindowDuringADumpIsTold)
{
    Start();
    watch.window = nullptr;
    Activate();
    const qx::DialogHandler scripted = qx::SetDialogHandler({});
    QString modal = QStringLiteral("not seen");
    QString title;
    bool closed = true;
    int ticks = 0;
    QTimer person;
    QObject::connect(&person, &QTimer::timeout, [&] {
        auto* dump = window->findChild<TDump*>();
        if (!dump || !dump->isVisible())
            return;
        if (++ticks > 100'000) { // never hang the suite: the checks below then fail
            dump->close();
            return;
        }
        if (modal == QStringLiteral("not seen")) {
            modal = QGuiApplication::modalWindow() ? QStringLiteral("modal") : QStringLiteral("none");
            closed = window->close();
        }
        if (!dump->Complete())
            return;
        person.stop();
        title = dump->windowTitle();
        QTest::keyClick(dump->Memo1, Qt::Key_Escape);
    });
    person.start(0);
    QTest::keyClick(window.get(), Qt::Key_M, Qt::ControlModifier | Qt::AltModifier);
    qx::SetDialogHandler(scripted);

    EXPECT_EQ(modal, QStringLiteral("none"));
    EXPECT_FALSE(closed);
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].request.text, TMainServiceHost::CloseRefusedText());
    EXPECT_EQ(title, QStringLiteral("Dump (fertig)"));
    EXPECT_EQ(window->findChild<TDump*>(), nullptr);
    EXPECT_TRUE(window->Timer1().isActive());
    EXPECT_TRUE(window->centralWidget()->isEnabled());
}

// The serial-number and port dialogs are wide enough for their whole titles beside the title
// bar's buttons.
TEST_F(ServiceMenu, DialogTitlesAreNotCut)
{
    Start();
    QStringList titles;
    auto measure = [&titles](QDialog& dialog) {
        titles << dialog.windowTitle();
        EXPECT_GE(dialog.width(), qx::WidthForTitle(dialog)) << dialog.windowTitle().toStdString();
        EXPECT_GE(dialog.width(), 300) << "never narrower than designed";
        return int(QDialog::Rejected);
    };
    script.Answer(ModalResult::Yes);
    script.AnswerDialog(measure);
    window->Service().Seriennummereinstellen1Click();
    script.AnswerDialog(measure);
    window->OpenPortDialog();
    EXPECT_EQ(titles, (QStringList{"Seriennummer eingeben (0..16383)", "Parallelschnittstelle einstellen"}));
}

// Every menu and menu item carries an underlined letter of its own within its menu.
TEST_F(ServiceMenu, MenusAndItemsHaveDistinctMnemonics)
{
    Start();
    std::function<void(const QList<QAction*>&)> check = [&](const QList<QAction*>& actions) {
        QStringList letters;
        for (QAction* action : actions) {
            if (action->isSeparator())
                continue;
            const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
            // A long menu may run out of letters; an item left without one has its shortcut.
            EXPECT_FALSE(mnemonic.isEmpty() && action->shortcut().isEmpty()) << Caption(action).toStdString();
            if (mnemonic.isEmpty())
                continue;
            EXPECT_FALSE(letters.contains(mnemonic.toString())) << Caption(action).toStdString();
            letters << mnemonic.toString();
            if (action->menu())
                check(action->menu()->actions());
        }
    };
    check(window->menuBar()->actions());
}

} // namespace
} // namespace qxtest
