// The tree in the main window, on the simulated device: modes, keys, popups, the set commands
// and the save at exit.

#include "SetFixtures.h"
#include "SimPort.h"
#include "model/DeviceState.h"

#include "params/AbsorberbereichUnit.h"
#include "params/AbsorberwirkungUnit.h"
#include "params/EingangsbereichUnit.h"
#include "params/RadioButtonUnit.h"
#include "params/ReglerInputUnit.h"
#include "params/SchiebereglerUnit.h"
#include "params/WriteXFRDelaydUnit.h"
#include "platform/HelpViewer.h"
#include "platform/MessageScript.h"
#include "sets/EingabeUnit.h"
#include "sets/MaskEditUnit.h"
#include "sets/TreeUnit.h"
#include "sets/TreeViewUnit.h"
#include "shell/Globals.h"
#include "shell/MainUnit.h"
#include "shell/SMessageUnit.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <memory>
#include <vector>

namespace qxtest {
namespace {

using namespace setfixtures;

// A set whose status words survive the way through the controls unchanged.
constexpr Values kValid{{40, 24, 23, 93, 1, 21, 21, 34}};
// Compared as a whole with the recorded message, so the \r in the middle belongs to the expected
// text.
const QString kTransferError = QStringLiteral("Entweder ist der Quietrix nicht angeschlossen \roder es liegt "
                                              "ein Übertragungsfehler vor. In diesem Fall "
                                              "wiederholen Sie bitte den letzten Vorgang!");

// A dialog step: what the user types into the name field, then Enter (released in the field).
qx::MessageScript::DialogStep Type(const QString& name, QString* prefilled = nullptr)
{
    // The step runs later, when the dialog is open, so the name is captured by copy, while
    // prefilled is a pointer whose target must live that long. The field opens padded with blanks,
    // hence select all and Delete before typing. The cast to a reference throws if another kind of
    // dialog opens.
    return [name, prefilled](QDialog& dialog) {
        auto& input = dynamic_cast<TEingabe&>(dialog);
        if (prefilled)
            *prefilled = input.EditFeld->Text();
        input.EditFeld->selectAll();
        QTest::keyClick(input.EditFeld, Qt::Key_Delete);
        QTest::keyClicks(input.EditFeld, name);
        QTest::keyClick(input.EditFeld, Qt::Key_Return);
        return dialog.result();
    };
}

class TreeCommands : public ::testing::Test {
protected:
    // DataFolder puts its files into Quietrix below the temporary folder. APPDATA has to point to
    // that folder before the first window is built, as the window looks for its data when it
    // starts.
    TreeCommands() { qputenv("APPDATA", data.temp.path().toUtf8()); }

    void Start(std::initializer_list<Line> lines = {{0, "Quietrix"}, {1, "Abc"}, {1, "Zwei"}})
    {
        // Start writes fresh files for Abc and Zwei whatever the list says, so it can be called
        // again in a loop. Any other listed name has no file unless the test writes one.
        data.WriteTree(TreeFile(lines));
        data.WriteSet("Abc", SetFile(kValid));
        data.WriteSet("Zwei", SetFile(kDefaults));
        Restart();
    }
    // A new start on the files as they are.
    void Restart()
    {
        // The old window has to be gone before the new one is built. Assigning the new one
        // directly would construct it first, and for a while two windows would share the port, the
        // script and the global controls.
        window.reset();
        window = std::make_unique<TMainForm>(
            TMainForm::Environment{&port, &port.Clock(), nullptr, data.temp.filePath("Qxsetup.Ini")});
        // The tree belongs to the window, so the pointer must be fetched again after each new
        // start.
        tree = window->Tree().BaseTreeView;
    }
    void Exit()
    {
        // One answer for the question whether to leave; no answer is queued for the closing
        // notice. A test that expects a further question has to queue its answers itself, in the
        // order the questions come.
        script.Answer(qx::ModalResult::Yes);
        EXPECT_TRUE(window->close());
    }

    QTreeWidgetItem* Item(const QString& name) const
    {
        // Returns null for a missing name and also for one found twice, so a duplicate entry does
        // not pass as a hit. The match is exact, which keeps abc and Abc apart.
        const auto found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        return found.size() == 1 ? found[0] : nullptr;
    }
    // The set of an entry; a failure (not a crash) when there is none.
    TNodeRec& Set(const QString& name) const
    {
        // The reference leads to the record the tree itself holds and shows later changes, so a
        // test that compares before and after must copy it. It is no longer valid once the entry
        // is removed or the window restarted.
        if (TNodeRec* rec = TTreeView1::Record(Item(name)))
            return *rec;
        ADD_FAILURE() << "no set " << name.toStdString();
        static TNodeRec missing;
        return missing;
    }
    void Select(const QString& name) { tree->setCurrentItem(Item(name)); }
    QStringList Entries() const
    {
        // The entries directly below the root, in the order shown on screen. TreeFileNames gives
        // them in file order, which can differ.
        QStringList names;
        for (int i = 0; i < tree->RootNode->childCount(); ++i)
            names << tree->RootNode->child(i)->text(0);
        return names;
    }
    QStringList TreeFileNames() const
    {
        QStringList names;
        // Each line becomes level and name, for example "1:Abc", so a test sees a wrong level as
        // well as a wrong name.
        for (const Line& line : ParseTreeFile(data.ReadTree()))
            names << QString::number(line.level) + ":" + QString::fromLatin1(line.text);
        return names;
    }
    void Popup(const QString& caption)
    {
        // Triggers the action directly without opening the popup. The & marks are removed from the
        // menu's caption, so callers write it as it is read on screen.
        for (QAction* action : tree->PopupMenu()->actions()) {
            if (QString(action->text()).remove(QLatin1Char('&')) == caption)
                return action->trigger();
        }
        FAIL() << "no popup item " << caption.toStdString();
    }
    static QStringList Captions(QMenu* menu)
    {
        QStringList captions;
        for (QAction* action : menu->actions())
            captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return captions;
    }
    // Goes through the global control with each call, so it also finds the slider of the window
    // built by the latest Restart.
    static TSchiebeRegler& Mikro1() { return *Eingangsbereich->ReglerMikro1->SchiebeRegler; }

    DataFolder data;
    SimPort port;
    qx::MessageScript script;
    // Declared after the port, the script and the data folder, so it is destroyed before them and
    // can still use them while it goes down.
    std::unique_ptr<TMainForm> window;
    TTreeView1* tree = nullptr;
};

TEST_F(TreeCommands, TheSelectionDecidesBetweenDeviceAndSet)
{
    Start();
    EXPECT_TRUE(tree->RootLevelSelected()) << "online at start";
    EXPECT_TRUE(window->ServiceMenu()->isEnabled());
    EXPECT_FALSE(Item("Quietrix")->isExpanded());
    EXPECT_EQ(Captions(tree->PopupMenu()),
              (QStringList{"&Neuen Eintrag hinzufügen", "-", "&Hilfe", "&Abbrechen"}));
    // With the root selected no set can supply a word, and WertFromNode answers false. Once Abc is
    // selected it answers true for the same address and hands out 93, word 0 of kValid.
    int wert = 0;
    EXPECT_FALSE(tree->WertFromNode(3, 1, wert));
    // The poll is called directly rather than awaited, which keeps the test independent of the
    // timer's interval.
    window->Timer1Timer();
    EXPECT_EQ(window->Status().ConnectStatus->Text(), "VERBINDUNG HERGESTELLT");

    Select("Abc");
    EXPECT_FALSE(window->ServiceMenu()->isEnabled());
    EXPECT_EQ(Captions(tree->PopupMenu()),
              (QStringList{"Einstellungen &zum Quietrix", "Einstellungen &vom Quietrix",
                           "Eintrag &umbenennen", "Eintrag &entfernen", "-", "&Hilfe", "&Abbrechen"}));
    EXPECT_EQ(Mikro1().GetEinstellWert(), 24) << "the set is shown";
    EXPECT_TRUE(Mikro1().GetReglerActive());
    EXPECT_TRUE(tree->WertFromNode(3, 1, wert));
    EXPECT_EQ(wert, 93);

    // Resetting the counters after the selection limits the count to the poll: in file mode a poll
    // may not touch the port at all.
    port.ResetCounters();
    window->Timer1Timer();
    EXPECT_EQ(window->Status().ConnectStatus->Text(), "Dateimodus");
    EXPECT_EQ(port.AccessCount(), 0u);

    Select("Quietrix");
    EXPECT_TRUE(window->ServiceMenu()->isEnabled());
    window->Timer1Timer();
    EXPECT_EQ(window->Status().ConnectStatus->Text(), "VERBINDUNG HERGESTELLT");
    EXPECT_TRUE(script.Texts().isEmpty());
}

// The popup opened from the keyboard and answered by an entry's underlined letter alone.
TEST_F(TreeCommands, APopupEntryIsChosenByItsLetter)
{
    Start();
    window->show();
    std::vector<int> topics;
    // The handler refers to the local vector, so the previous one must be put back before the
    // function ends.
    const auto previous = qx::SetHelpTopicHandler([&topics](int context) { topics.push_back(context); });
    // Dialogs are cancelled, questions answered "Nein".
    script.SetFallbackAnswer(qx::ModalResult::No);
    const struct {
        const char* item;
        Qt::Key key;
        const char* dialog; // the input dialog's title, or none
        const char* text;   // the message box's text, or none
        int topic;          // help context, or 0
    } cases[] = {
        {"Quietrix", Qt::Key_N, "Parameterdatei neu erstellen", "", 0},
        {"Quietrix", Qt::Key_H, "", "", 200},
        {"Quietrix", Qt::Key_A, "", "", 0},
        {"Abc", Qt::Key_U, "Parameterdatei umbenennen", "", 0},
        {"Abc", Qt::Key_E, "", "Wollen Sie wirklich den Eintrag \"Abc\" aus der Liste löschen?", 0},
        {"Abc", Qt::Key_H, "", "", 210},
        {"Abc", Qt::Key_A, "", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + QKeySequence(c.key).toString().toStdString());
        script.ClearRecords();
        topics.clear();
        Select(c.item);
        bool popupShown = false;
        bool closedByTheLetter = false;
        // The popup keeps control inside the sendEvent call below, so the key must come from a
        // timer started beforehand. The 150 ms leave the popup time to open.
        QTimer::singleShot(150, [&] {
            QWidget* popup = QApplication::activePopupWidget();
            popupShown = popup == tree->PopupMenu();
            if (!popup)
                return;
            QTest::keyClick(popup, c.key);
            // Read before the close call below, which would hide the popup in any case.
            closedByTheLetter = !popup->isVisible();
            popup->close(); // a letter that chose nothing must fail the case, not hang it
        });
        const QPoint at = tree->visualItemRect(tree->currentItem()).center();
        // A context menu event with the keyboard as its reason, placed on the current item, opens
        // the popup as the menu key does.
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, at, tree->viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree->viewport(), &menuKey);
        EXPECT_TRUE(popupShown);
        EXPECT_TRUE(closedByTheLetter);
        // A missing dialog or message compares equal to the table's empty text, so each case also
        // proves that nothing else opened.
        EXPECT_EQ(script.Dialogs().empty() ? QString() : script.Dialogs()[0].title,
                  QString::fromUtf8(c.dialog));
        EXPECT_EQ(script.Texts().value(0), QString::fromUtf8(c.text));
        EXPECT_EQ(topics, c.topic ? std::vector<int>{c.topic} : std::vector<int>{});
    }
    qx::SetHelpTopicHandler(previous);
    EXPECT_EQ(Entries(), (QStringList{"Abc", "Zwei"})) << "nothing was renamed or removed";
}

TEST_F(TreeCommands, EnterAndDeleteOnRootAndEntry)
{
    Start();
    QTest::keyClick(tree, Qt::Key_Delete);
    EXPECT_TRUE(script.Texts().isEmpty());
    EXPECT_TRUE(script.Dialogs().empty()) << "Delete on the root does nothing";
    QTest::keyClick(tree, Qt::Key_Return);
    ASSERT_EQ(script.Dialogs().size(), 1u);
    EXPECT_EQ(script.Dialogs()[0].title, "Parameterdatei neu erstellen");

    Select("Abc");
    QString prefilled;
    // Reads the name the dialog offers and cancels, so the entry keeps its name for the steps that
    // follow.
    script.AnswerDialog([&prefilled](QDialog& dialog) {
        prefilled = dynamic_cast<TEingabe&>(dialog).EditFeld->Text();
        return int(QDialog::Rejected);
    });
    QTest::keyClick(tree, Qt::Key_Return);
    ASSERT_EQ(script.Dialogs().size(), 2u);
    EXPECT_EQ(script.Dialogs()[1].title, "Parameterdatei umbenennen");
    // The name is padded to the 32 characters of the field: 3 letters and 29 blanks.
    EXPECT_EQ(prefilled, "Abc" + QString(29, ' '));

    script.Answer(qx::ModalResult::No);
    QTest::keyClick(tree, Qt::Key_Delete);
    EXPECT_EQ(script.Texts(), QStringList{"Wollen Sie wirklich den Eintrag \"Abc\" aus der Liste löschen?"});
    EXPECT_EQ(Entries(), (QStringList{"Abc", "Zwei"}));

    // The same key as before, now answered with Yes, which shows that the answer alone decides
    // about the removal.
    script.Answer(qx::ModalResult::Yes);
    QTest::keyClick(tree, Qt::Key_Delete);
    EXPECT_EQ(Entries(), QStringList{"Zwei"});
    EXPECT_EQ(tree->currentItem(), Item("Zwei")) << "the neighbour is selected and shown";
    // 10 is microphone 1 of kDefaults, the content of Zwei, where Abc had 24.
    EXPECT_EQ(Mikro1().GetEinstellWert(), 10);
    EXPECT_EQ(TreeFileNames(), (QStringList{"0:Quietrix", "1:Zwei"}));
    EXPECT_EQ(data.ReadSet("Abc"), SetFile(kValid)) << "the file stays";
}

TEST_F(TreeCommands, CreatingAnEntryChecksTheExactName)
{
    Start();
    // Differs from Abc in case alone and must count as a new name. It sorts before Abc on screen
    // but is appended at the end of the file.
    script.AnswerDialog(Type("abc"));
    Popup("Neuen Eintrag hinzufügen");
    EXPECT_EQ(Entries(), (QStringList{"abc", "Abc", "Zwei"})) << "sorted on screen";
    EXPECT_EQ(TreeFileNames(), (QStringList{"0:Quietrix", "1:Abc", "1:Zwei", "1:abc"})) << "new line last";
    EXPECT_TRUE(Item("Quietrix")->isExpanded());
    EXPECT_TRUE(tree->RootLevelSelected()) << "the selection stays";
    EXPECT_TRUE(Set("abc").Changed) << "a new set starts from the defaults";
    EXPECT_EQ(Set("abc").OutputPegel, 50);
    EXPECT_EQ(tree->ValChanged.GetCount(), 1);

    script.AnswerDialog(Type("abc"));
    Popup("Neuen Eintrag hinzufügen");
    EXPECT_EQ(script.Texts(),
              QStringList{"\"abc\" bereits vorhanden, wählen Sie bitte eine andere Bezeichnung!"});
    EXPECT_EQ(Entries().size(), 3);

    // Creating accepts an empty name, whereas renaming to one is refused with a message.
    script.AnswerDialog(Type(""));
    Popup("Neuen Eintrag hinzufügen");
    EXPECT_EQ(Entries().size(), 4) << "an empty name is taken";
}

TEST_F(TreeCommands, ASetCreatedUnderTheNameOfADeletedOneGetsItsFileBack)
{
    Start();
    Select("Zwei");
    // Leaves the set changed and unsaved when it is removed, so that the 33 could come back if the
    // old record were reused.
    Mikro1().SetEinstellWert(33);
    script.Answer(qx::ModalResult::Yes);
    Popup("Eintrag entfernen");
    // Written after the removal and with other values than before. The 24 expected below can then
    // come from this file alone, not from the removed set (33) or the defaults (10).
    DataFolder::Write(data.SetPath("Zwei"), SetFile(kValid));

    Select("Quietrix");
    // The slider move above has been counted already, so the test compares with the count at this
    // point instead of with 0.
    const int changed = tree->ValChanged.GetCount();
    script.AnswerDialog(Type("Zwei"));
    Popup("Neuen Eintrag hinzufügen");
    ASSERT_TRUE(Item("Zwei"));
    EXPECT_EQ(Set("Zwei").MikrofonPegel1, 24);
    EXPECT_FALSE(Set("Zwei").Changed);
    EXPECT_EQ(tree->ValChanged.GetCount(), changed);
}

TEST_F(TreeCommands, RenamingRefusesAnEmptyNameAndTheNameOfAnotherEntry)
{
    Start();
    Select("Abc");
    // The raw bytes of the list, to prove that a refused rename writes nothing.
    const QByteArray list = data.ReadTree();
    struct Case {
        QString typed;
        QString message;
    };
    const Case refused[] = {
        {"", "Dateiname ungültig"},
        {"Zwei", "\"Zwei\" bereits vorhanden, wählen Sie bitte eine andere Bezeichnung!"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.typed.toStdString());
        script.ClearRecords();
        script.AnswerDialog(Type(c.typed));
        Popup("Eintrag umbenennen");
        EXPECT_EQ(script.Texts(), QStringList{c.message});
        EXPECT_EQ(Entries(), (QStringList{"Abc", "Zwei"}));
        EXPECT_FALSE(Set("Abc").Changed);
        EXPECT_EQ(data.ReadTree(), list);
    }

    script.ClearRecords();
    script.AnswerDialog(Type("Zz"));
    // The entry has to move behind Zwei, on screen and in the file alike. The set counts as
    // changed, since no file exists under the new name yet, but ValChanged stays at 0.
    Popup("Eintrag umbenennen");
    EXPECT_TRUE(script.Texts().isEmpty());
    EXPECT_EQ(Entries(), (QStringList{"Zwei", "Zz"})) << "sorted again";
    EXPECT_EQ(TreeFileNames(), (QStringList{"0:Quietrix", "1:Zwei", "1:Zz"}));
    EXPECT_TRUE(Set("Zz").Changed) << "written under its new name at exit";
    EXPECT_EQ(tree->ValChanged.GetCount(), 0) << "a rename is not counted";

    script.AnswerDialog(Type("Zz"));
    Popup("Eintrag umbenennen");
    EXPECT_TRUE(script.Texts().isEmpty()) << "keeping its own name is no clash";
}

TEST_F(TreeCommands, InFileModeASliderMoveGoesIntoTheSetAndNotToThePort)
{
    Start();
    Select("Abc");
    port.ResetCounters();
    // Two different controls change the same set. The count of 1 below shows that ValChanged
    // counts changed sets, not single changes.
    Mikro1().SetEinstellWert(30);
    Absorberbereich->Wirkung->SetStaerke(3);
    // Runs the delayed permanent store at once. In file mode it must leave the port alone too.
    window->WriteXFRDelayed().StoreTimer();
    EXPECT_EQ(port.AccessCount(), 0u);
    EXPECT_EQ(Set("Abc").MikrofonPegel1, 30);
    // The strength sits in the low two bits of word 1, which is 1 in kValid and must become 3.
    EXPECT_EQ(Set("Abc").QXStatus1 & 3, 3);
    EXPECT_TRUE(Set("Abc").Changed);
    EXPECT_EQ(tree->ValChanged.GetCount(), 1) << "counted once";
    EXPECT_TRUE(script.Texts().isEmpty());
}

TEST_F(TreeCommands, ASetSentToTheDeviceAndFilledFromIt)
{
    Start();
    Select("Abc");
    // Forgets the frames sent since the start, so that those recorded below belong to the
    // transfer.
    port.Device().ClearAcceptedFrames();
    Popup("Einstellungen zum Quietrix");
    EXPECT_TRUE(script.Texts().isEmpty());
    // Each control's word or level, in the order qxctl's load-set sends them too: words 0..4
    // at (3,1) (0,2) (0,3) (1,1) (2,2), then wipers 0..2.
    std::vector<int> writes;
    // Keeps the frames that write a wiper or a word. From the expected numbers, wiper n is 64 n +
    // 1 and the word at (a,b) is 64 a + 16 b + 3: (3,1) gives 211 and (2,2) gives 163.
    for (const auto& frame : port.Device().AcceptedFrames()) {
        if (frame.command % 8 == 1 || frame.command % 8 == 3)
            writes.push_back(frame.command);
    }
    // A word is repeated once for each control that has bits in it: 4 + 3 + 3 + 4 + 2 = 16 words
    // and 3 wipers make 19, the value the progress display reaches.
    EXPECT_EQ(writes, (std::vector<int>{211, 211, 211, 211, 35, 35, 35, 51, 51, 51, 83, 83, 83, 83, 163, 163,
                                        1, 65, 129}));
    EXPECT_EQ(port.Device().Wiper(0), 40);
    EXPECT_EQ(port.Device().Wiper(2), 23);
    EXPECT_EQ(port.Device().DataRegister(3, 1), 93);
    EXPECT_EQ(port.Device().DataRegister(2, 2), 34);
    EXPECT_FALSE(Set("Abc").Changed);
    EXPECT_EQ(window->Status().Progress->Current(), 19);
    // Half a second later the levels are stored permanently in the device.
    window->WriteXFRDelayed().StoreTimer();
    // Register (1,0) keeps the level of microphone 1 permanently; 24 is its value in kValid.
    EXPECT_EQ(port.Device().DataRegister(1, 0), 24);

    // The device now differs from Abc in one wiper and one word, so 5 in Zwei proves a fresh read
    // from the device. The 40 and 93 are what the transfer of Abc left there.
    port.Device().SetWiper(1, 5);
    port.Device().SetDataRegister(1, 1, 0x41);
    Select("Zwei");
    Popup("Einstellungen vom Quietrix");
    EXPECT_TRUE(script.Texts().isEmpty());
    EXPECT_FALSE(ForceDevice);
    EXPECT_EQ(Set("Zwei").MikrofonPegel1, 5);
    EXPECT_EQ(Set("Zwei").OutputPegel, 40);
    EXPECT_EQ(Set("Zwei").QXStatus0, 93);
    EXPECT_TRUE(Set("Zwei").Changed);
}

TEST_F(TreeCommands, AfterSendingWithoutADeviceChangesGoToTheDeviceUntilAnotherItemIsSelected)
{
    Start();
    Select("Abc");
    // The first send fails, the transfer stops, and ForceDevice stays set. From then on a slider
    // move goes to the port although Abc is still selected, until another item is chosen.
    port.SetAttached(false);
    Popup("Einstellungen zum Quietrix");
    EXPECT_EQ(script.Texts(), QStringList{kTransferError});
    EXPECT_EQ(window->Status().Progress->Current(), 0) << "stopped at the first handler";
    EXPECT_TRUE(ForceDevice);

    port.ResetCounters();
    // The slider move below reaches for a device that is not there and may bring up messages,
    // which this answers.
    script.SetFallbackAnswer(qx::ModalResult::OK);
    Mikro1().SetEinstellWert(30);
    EXPECT_GT(port.AccessCount(), 0u);
    EXPECT_EQ(Set("Abc").MikrofonPegel1, 24);
    EXPECT_FALSE(Set("Abc").Changed);

    // Selecting another item ends the forced device mode: the same kind of move now goes into the
    // set and leaves the port alone.
    Select("Zwei");
    EXPECT_FALSE(ForceDevice);
    port.ResetCounters();
    Mikro1().SetEinstellWert(31);
    EXPECT_EQ(port.AccessCount(), 0u);
    EXPECT_EQ(Set("Zwei").MikrofonPegel1, 31);
}

TEST_F(TreeCommands, FillingFromADeviceThatDoesNotAnswerLeavesTheSetAlone)
{
    Start();
    Select("Abc");
    // Copied, because Set returns a reference that would change along with the record.
    const TNodeRec before = Set("Abc");
    port.SetAttached(false);
    Popup("Einstellungen vom Quietrix");
    EXPECT_EQ(script.Texts(), QStringList{kTransferError});
    EXPECT_EQ(Set("Abc"), before);
    EXPECT_EQ(tree->ValChanged.GetCount(), 0);
    EXPECT_FALSE(ForceDevice);
    EXPECT_EQ(Mikro1().GetEinstellWert(), 24) << "the set is shown again";
    EXPECT_TRUE(Mikro1().GetReglerActive());
}

// A person clicks a control while the transfer's first word is on its way. That word fails
// (the device takes no frame for a while), the click's own word then gets through; the
// transfer is judged by its own send, not by the click's.
TEST_F(TreeCommands, ATransferStopsAtItsOwnFirstFailureWhateverRanMeanwhile)
{
    Start();
    Select("Abc");
    // The ten frames must use up the attempts of the transfer's first word and still let the
    // click's word through. The number therefore depends on how often a send is repeated.
    port.Device().DropNextFrames(10);
    bool clickedDuringTheSend = false;
    // A timer of 0 ms fires as soon as events are processed, which here happens inside the send.
    // The flag proves that the click really came then and not before or after.
    QTimer::singleShot(0, window.get(), [&] {
        clickedDuringTheSend = SendReceive->Busy();
        QTest::mouseClick(Absorberbereich->Wirkung->Button(3), Qt::LeftButton);
    });
    Popup("Einstellungen zum Quietrix");
    EXPECT_TRUE(clickedDuringTheSend);
    EXPECT_EQ(script.Texts(), QStringList{kTransferError});
    EXPECT_EQ(window->Status().Progress->Current(), 0) << "stopped at the first handler";
    // The click's word is register (0,2), whose low two bits hold the strength. Its success must
    // not make the transfer go on, which the wiper check below confirms.
    EXPECT_EQ(port.Device().DataRegister(0, 2) & 3, 3) << "the click reached the device";
    EXPECT_NE(port.Device().Wiper(0), 40) << "no level of the set was sent";
}

// F6 and F8 are the service menu's, which works only on the device. Pressed while a set is
// selected (also during "Einstellungen zum Quietrix"), or while a command waits for the link
// and a set is selected meanwhile, the command does not run and the window says why.
TEST_F(TreeCommands, AServiceCommandWithASetSelectedSaysWhyItDoesNotRun)
{
    const QString why = QStringLiteral(
        "Nicht ausgeführt: Die Servicebefehle arbeiten nur mit dem Quietrix, nicht mit einem Parametersatz");
    Start();
    window->show();
    QApplication::setActiveWindow(window.get());
    // Without an active window the function keys pressed below might not reach the menu, so the
    // test stops here instead of failing further down.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->Timer1Timer();
    // The values must have been read from the device first. Otherwise a command that does not run
    // could have another cause than the selected set.
    ASSERT_TRUE(window->AlleWerteEingelesen());

    Select("Abc");
    bool pressedDuringTheSend = false;
    QTimer::singleShot(0, window.get(), [&] {
        pressedDuringTheSend = SendReceive->Busy();
        QTest::keyClick(window.get(), Qt::Key_F6);
    });
    Popup("Einstellungen zum Quietrix");
    // Gives a command that was put off during the exchange the time to run, so that the missing
    // dialog below means something.
    QTest::qWait(20);
    EXPECT_TRUE(pressedDuringTheSend);
    EXPECT_TRUE(script.Dialogs().empty()) << "no transfer window";
    EXPECT_EQ(window->Status().SMessage->Text(), why);

    // Chosen on the device while the poll's exchange runs; a set is clicked before it starts.
    Select("Quietrix");
    window->Timer1Timer();
    // Ends the message of the first half, as the second half expects the same text again.
    window->Status().SMessage->Done();
    bool chosenDuringTheExchange = false;
    QTimer::singleShot(0, window.get(), [&] {
        chosenDuringTheExchange = SendReceive->Busy();
        // The order counts: F8 comes while the device is still selected, and the click then
        // selects Zwei before the waiting command starts. The command must look at the selection
        // when it runs, not when the key was pressed.
        QTest::keyClick(window.get(), Qt::Key_F8);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(Item("Zwei")).center());
    });
    window->Timer1Timer();
    QTest::qWait(20);
    EXPECT_TRUE(chosenDuringTheExchange);
    EXPECT_EQ(tree->currentItem(), Item("Zwei"));
    EXPECT_TRUE(script.Dialogs().empty());
    EXPECT_TRUE(script.Messages().empty());
    EXPECT_EQ(window->Status().SMessage->Text(), why);
}

TEST_F(TreeCommands, TheExitSaveWritesTheChangedSetsOnly)
{
    const QStringList names = {"a", "b", "c", "d", "e"};
    for (const QString& name : names)
        data.WriteSet(name, SetFile(kValid));
    Start({{0, "Quietrix"}, {1, "a"}, {1, "b"}, {1, "c"}, {1, "d"}, {1, "e"}});
    for (const char* name : {"a", "c", "e"}) {
        // Brings a, c and e from 24 to 7, with an unchanged neighbour between them, so a save that
        // stopped or slipped by one entry would show.
        Select(name);
        Mikro1().SetEinstellWert(7);
    }
    Select("Quietrix");
    EXPECT_EQ(tree->ValChanged.GetCount(), 3);

    script.Answer(qx::ModalResult::Yes);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(script.Texts(),
              (QStringList{"Wollen Sie das Programm wiklich verlassen?", "Programm wird beendet."}));
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const bool changed = name == "a" || name == "c" || name == "e";
        const QByteArray file = data.ReadSet(name);
        if (changed) {
            Values expected = kValid;
            expected.v[1] = 7;
            // Bytes 4 to 35 are the eight values. The flags are checked one by one below, and the
            // padding is left out.
            EXPECT_EQ(file.left(36).mid(4), SetFile(expected).left(36).mid(4));
            EXPECT_EQ(file[0], 1);
            EXPECT_EQ(file[36], 0);
        } else {
            EXPECT_EQ(file, SetFile(kValid)) << "untouched";
        }
    }
    // The progress runs over the three changed sets, not over all five entries.
    EXPECT_EQ(window->Status().Progress->MaxCount(), 3);
    EXPECT_EQ(window->Status().Progress->Current(), 3);
    EXPECT_EQ(tree->Nodes.GetCount(), 5);
    EXPECT_EQ(TTreeView1::Record(Item("a")), nullptr) << "released";
}

TEST_F(TreeCommands, ASetMadeBelowEitherProvisionalRootOfAnEmptyTreeFileOutlivesARestart)
{
    // An empty tree file gives two provisional roots. A set is made below each, and the file
    // checked at the end must hold both sets under a single root line.
    Start({});
    const struct {
        const char* root;
        const char* name;
        int level;
    } made[] = {{"Setupeinstellungen", "Neu", 33}, {"Setupeinstellungen Quietrix", "Neu2", 44}};
    for (const auto& m : made) {
        Select(m.root);
        script.AnswerDialog(Type(m.name));
        Popup("Neuen Eintrag hinzufügen");
        Select(m.name);
        // The levels differ from each other and from the default 10, so after the restart each
        // value can come from its own file alone.
        Mikro1().SetEinstellWert(m.level);
    }
    Exit();
    Restart();
    for (const auto& m : made) {
        SCOPED_TRACE(m.name);
        ASSERT_TRUE(Item(m.name));
        EXPECT_EQ(Set(m.name).MikrofonPegel1, m.level);
        EXPECT_FALSE(Set(m.name).Changed);
    }
    EXPECT_EQ(TreeFileNames(), (QStringList{"0:Setupeinstellungen", "1:Neu", "1:Neu2"}));
}

TEST_F(TreeCommands, ANameTheTreeFileCannotHoldIsRefused)
{
    Start();
    // None of these scripts fits into the Windows-1252 text of a tree line, so the name would not
    // come back as it was typed. They are inserted as a paste would do it instead of key by key.
    for (const QString& pasted :
         {QStringLiteral("Łódź"), QStringLiteral("Ωμέγα"), QStringLiteral("日本"), QStringLiteral("١٢٣")}) {
        SCOPED_TRACE(pasted.toStdString());
        script.ClearRecords();
        script.AnswerDialog([pasted](QDialog& dialog) {
            auto& input = dynamic_cast<TEingabe&>(dialog);
            input.EditFeld->insert(pasted);
            QTest::keyClick(input.EditFeld, Qt::Key_Return);
            return dialog.result();
        });
        Popup("Neuen Eintrag hinzufügen");
        EXPECT_EQ(script.Texts(), QStringList{"Dateiname ungültig"});
        EXPECT_EQ(Entries(), (QStringList{"Abc", "Zwei"}));
    }
    Select("Abc");
    script.ClearRecords();
    // The same rule holds for a rename, which goes through its own command and must leave Abc in
    // place.
    script.AnswerDialog([](QDialog& dialog) {
        auto& input = dynamic_cast<TEingabe&>(dialog);
        input.EditFeld->selectAll();
        input.EditFeld->insert(QStringLiteral("Łódź"));
        QTest::keyClick(input.EditFeld, Qt::Key_Return);
        return dialog.result();
    });
    Popup("Eintrag umbenennen");
    EXPECT_EQ(script.Texts(), QStringList{"Dateiname ungültig"});
    EXPECT_EQ(Entries(), (QStringList{"Abc", "Zwei"}));

    // Letters the code page holds are names like any other.
    script.AnswerDialog([](QDialog& dialog) {
        auto& input = dynamic_cast<TEingabe&>(dialog);
        input.EditFeld->selectAll();
        // É is in the code page and is stored as the single byte C9. The expected text is split
        // after it because the c that follows would count as a further hex digit.
        input.EditFeld->insert(QStringLiteral("Éclair"));
        QTest::keyClick(input.EditFeld, Qt::Key_Return);
        return dialog.result();
    });
    Popup("Eintrag umbenennen");
    EXPECT_EQ(Entries(), (QStringList{"Éclair", "Zwei"}));
    EXPECT_EQ(ParseTreeFile(data.ReadTree())[1].text, "\xC9"
                                                      "clair");
}

TEST_F(TreeCommands, AKeyReleasedOnTheTreeOrTheNameFieldCountsOnlyAfterItsPressThere)
{
    Start();
    // The release of an Enter that answered a message box or chose a menu item elsewhere.
    QTest::keyRelease(tree, Qt::Key_Return);
    EXPECT_TRUE(script.Dialogs().empty());

    // "Neuen Eintrag hinzufügen" chosen with Enter in the popup: the release reaches the field.
    int resultAfterRelease = -1;
    script.AnswerDialog([&resultAfterRelease](QDialog& dialog) {
        // The release arrives before the field has seen a press. Accepting it would close the
        // dialog at once with the offered name, so the result must still be 0 here.
        QTest::keyRelease(dynamic_cast<TEingabe&>(dialog).EditFeld, Qt::Key_Return);
        resultAfterRelease = dialog.result();
        // Goes on in the same dialog with a complete entry, which proves that the stray release
        // did not block the field.
        return Type("Neu")(dialog);
    });
    Popup("Neuen Eintrag hinzufügen");
    EXPECT_EQ(resultAfterRelease, 0) << "not accepted before anything was typed";
    EXPECT_EQ(Entries(), (QStringList{"Abc", "Neu", "Zwei"}));

    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_EQ(script.Dialogs().size(), 2u) << "a key pressed and released on the tree acts";
}

TEST_F(TreeCommands, AClickOrKeyOnTheTreeDuringAnExchangeIsCarriedOutAfterIt)
{
    Start();
    window->show();
    // The click needs the rectangle of Zwei, which a collapsed root does not show.
    tree->expandAll();
    window->Timer1Timer();
    ASSERT_TRUE(window->AlleWerteEingelesen());

    // Comes due while ChangeWiper processes events. The exchange must still succeed with its value
    // in the device, and the click must be carried out by the time the call returns.
    QTimer::singleShot(0, [this] {
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(Item("Zwei")).center());
    });
    EXPECT_TRUE(SendReceive->ChangeWiper(1, 20));
    EXPECT_EQ(port.Device().Wiper(1), 20);
    EXPECT_EQ(tree->currentItem(), Item("Zwei"));
    EXPECT_EQ(Mikro1().GetEinstellWert(), 10) << "the set is shown";

    Select("Quietrix");
    window->Timer1Timer();
    // Down on the root leads to its first entry, Abc. The test repeats the mouse case for the
    // keyboard, again with a poll before it so that the device values are current.
    QTimer::singleShot(0, [this] { QTest::keyClick(tree, Qt::Key_Down); });
    EXPECT_TRUE(SendReceive->ChangeWiper(1, 21));
    EXPECT_EQ(port.Device().Wiper(1), 21);
    EXPECT_EQ(tree->currentItem(), Item("Abc"));
    EXPECT_EQ(Mikro1().GetEinstellWert(), 24);
    EXPECT_TRUE(script.Texts().isEmpty());
}

// The store's timer may come due while a control's change lets the window process events,
// before the new value has reached the selected set.
TEST_F(TreeCommands, ThePermanentStoreWaitsUntilAChangeHasReachedTheSet)
{
    Start();
    Select("Abc");
    Mikro1().SetEinstellWert(7);
    Select("Zwei");
    // Fires while the slider change below processes events, at a moment when Zwei still holds 10.
    // A store running then would compare the new level with the old one.
    QTimer::singleShot(0, [this] { window->WriteXFRDelayed().StoreTimer(); });
    Mikro1().SetEinstellWert(7);
    EXPECT_TRUE(script.Texts().isEmpty());
    EXPECT_TRUE(window->WriteXFRDelayed().isActive()) << "it runs half a second later";
    // Now the level has reached the set, so the store that was put off finds both equal and raises
    // no message.
    window->WriteXFRDelayed().StoreTimer();
    EXPECT_TRUE(script.Texts().isEmpty());
    EXPECT_EQ(Set("Zwei").MikrofonPegel1, 7);
}

// A level changed by key on the slider, then within half a second Down on the tree: the
// permanent store of the change reaches what was selected when it was made (the set, or the
// device), never the newly selected item.
TEST_F(TreeCommands, ALevelChangeIsStoredBeforeTheTreeSelectsAnotherItem)
{
    struct Case {
        const char* from;
        const char* to;
    };
    // The first case leaves one set for another, the second leaves the device for a set. Start
    // writes the files anew, so both begin with the same values.
    for (const Case& c : {Case{"Abc", "Zwei"}, Case{"Quietrix", "Abc"}}) {
        SCOPED_TRACE(c.from);
        Start();
        // Down goes from the root to Abc in the second case, which needs the entries visible.
        Item("Quietrix")->setExpanded(true);
        Select(c.from);
        // On the device it is the poll that reads the levels and makes the slider usable.
        window->Timer1Timer();
        ASSERT_TRUE(Mikro1().GetReglerActive());
        const int before = Mikro1().GetEinstellWert();
        Mikro1().setFocus();
        QTest::keyClick(&Mikro1(), Qt::Key_Up);
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Down);
        ASSERT_EQ(tree->currentItem(), Item(c.to));
        // Twice the store's delay, so a store still pending for the old item would have fired by
        // now and shown itself by a message or a wrong value.
        QTest::qWait(2 * TWriteXFRDelayed::kDelayMs);
        EXPECT_EQ(script.Texts(), QStringList{});
        EXPECT_FALSE(window->WriteXFRDelayed().isActive());
        // When the change was made on the device, the permanent register must hold it. When it was
        // made in a set, the record must hold it and the next set keep its 10.
        if (tree->RootNode == Item(c.from)) {
            EXPECT_EQ(port.Device().DataRegister(1, 0), before + 1) << "stored in the device";
        } else {
            EXPECT_EQ(Set(c.from).MikrofonPegel1, before + 1);
            EXPECT_EQ(Set(c.to).MikrofonPegel1, 10) << "the other set untouched";
        }
        script.ClearRecords();
    }
}

TEST_F(TreeCommands, NamesChangeOnlyThroughTheRenameCommand)
{
    Start();
    Select("Abc");
    tree->editItem(Item("Abc"));
    EXPECT_TRUE(tree->findChildren<QLineEdit*>().isEmpty()) << "no editor opened";
    EXPECT_FALSE(Item("Abc")->flags() & Qt::ItemIsEditable);
}

TEST_F(TreeCommands, HotAndSelectedItemsAreDrawnAsTheDesignSays)
{
    Start();
    auto draw = [this](QStyle::State state) {
        QStyleOptionViewItem option;
        // Bold is set beforehand to show that drawing a hot item switches it off.
        option.font.setBold(true);
        option.state = state;
        tree->TVCustomDrawItem(option);
        return option;
    };
    const QStyleOptionViewItem hot = draw(QStyle::State_MouseOver);
    EXPECT_TRUE(hot.font.underline());
    EXPECT_FALSE(hot.font.bold());
    EXPECT_EQ(hot.palette.color(QPalette::Text), QColor(0, 0, 255));

    // Drawn while the window has not been shown and the tree has no focus, so the grey bar is
    // expected. The focused case has to come after this one.
    const QStyleOptionViewItem unfocused = draw(QStyle::State_Selected);
    EXPECT_FALSE(unfocused.font.underline());
    EXPECT_EQ(unfocused.palette.color(QPalette::Inactive, QPalette::HighlightedText), QColor(255, 255, 255));
    EXPECT_EQ(unfocused.palette.color(QPalette::Inactive, QPalette::Highlight), QColor(144, 144, 144));

    window->show();
    QApplication::setActiveWindow(window.get());
    tree->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_TRUE(tree->hasFocus());
    const QStyleOptionViewItem focused = draw(QStyle::State_Selected);
    EXPECT_EQ(focused.palette.color(QPalette::HighlightedText), QColor(255, 255, 255));
    // The exact colour is left open here; it must just differ from the grey of the unfocused bar.
    EXPECT_NE(focused.palette.color(QPalette::Highlight), QColor(144, 144, 144));
}

// --- saving: soon after a change, at every end of the program, beside another program's file --

class SetSaving : public TreeCommands {
protected:
    // Lists "Neu" without its file: the set starts from the defaults and counts as changed.
    void StartWithNeu()
    {
        // An earlier round of a loop may have left the file behind, and the set would then be read
        // from it and count as unchanged.
        QFile::remove(data.SetPath("Neu"));
        Start({{0, "Quietrix"}, {1, "Abc"}, {1, "Neu"}, {1, "Zwei"}});
    }
    // One level step up on the microphone 1 slider, by key.
    void StepMikro1Up()
    {
        Mikro1().setFocus();
        QTest::keyClick(&Mikro1(), Qt::Key_Up);
    }
    // The program's event loop ends without the window's close (a signal, --quit-after).
    static void EndEventLoop()
    {
        // The exit is posted because QCoreApplication::exit has no effect before exec runs.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
    // The eight values of a set file (no flags, no padding).
    static QByteArray ValuesOf(const QByteArray& file) { return file.mid(4, 32); }
    static QByteArray ValuesOf(const Values& values) { return SetFile(values).mid(4, 32); }

    // Abc after one step up of microphone 1.
    static constexpr Values kAbcEdited{{40, 25, 23, 93, 1, 21, 21, 34}};
};

TEST_F(SetSaving, AChangedSetIsWrittenWithinSecondsAndAgainAtTheClose)
{
    Start();
    Select("Abc");
    StepMikro1Up();
    // Read directly after the key, before any event loop could let the timer fire.
    EXPECT_EQ(data.ReadSet("Abc"), SetFile(kValid)) << "not at once";
    EXPECT_TRUE(tree->AutoSavePending());
    // Waits for the eight values instead of the whole file, whose padding is the writer's choice,
    // and allows three times the delay for a slow machine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ValuesOf(data.ReadSet("Abc")) == ValuesOf(kAbcEdited); },
                                3 * TTreeView1::kAutoSaveMs));
    const QByteArray saved = data.ReadSet("Abc");
    EXPECT_EQ(saved.size(), 44);
    EXPECT_EQ(saved[0], 1);
    EXPECT_EQ(saved[36], 0);
    EXPECT_EQ(script.Texts(), QStringList{});

    // A second change after the timed save has to be written at the close, 25 becoming 26. No
    // question about a foreign change may appear: the window must recognise the file it wrote
    // itself.
    StepMikro1Up();
    Exit();
    EXPECT_EQ(script.Texts(),
              (QStringList{"Wollen Sie das Programm wiklich verlassen?", "Programm wird beendet."}));
    EXPECT_EQ(ValuesOf(data.ReadSet("Abc")), ValuesOf(Values{{40, 26, 23, 93, 1, 21, 21, 34}}));
}

// A person holds the key for twice the save's delay: the set is saved while the slider still
// moves, not only once it stops.
TEST_F(SetSaving, ALongSliderDragIsSavedWhileItLasts)
{
    Start();
    Select("Abc");
    bool saved = false;
    // A step comes every 250 ms for twice the delay. A timer restarted by each step would not come
    // due in this loop as long as its delay is longer than that.
    for (int step = 0; step < 2 * TTreeView1::kAutoSaveMs / 250 && !saved; ++step) {
        StepMikro1Up();
        QTest::qWait(250);
        saved = data.ReadSet("Abc") != SetFile(kValid);
    }
    EXPECT_TRUE(saved);
}

// The timed save comes while the poll's exchange runs: it is done after it, not dropped.
TEST_F(SetSaving, ATimedSaveDuringAnExchangeIsDoneAfterIt)
{
    Start();
    Select("Abc");
    StepMikro1Up();
    QTimer* autoSave = nullptr;
    // The timer is found by its interval among the tree's children, so this holds as long as no
    // other timer there has the same one.
    for (QTimer* timer : tree->findChildren<QTimer*>())
        autoSave = timer->interval() == TTreeView1::kAutoSaveMs ? timer : autoSave;
    ASSERT_NE(autoSave, nullptr);
    Select("Quietrix"); // the device polled, the changed set not yet saved
    window->Timer1Timer();
    bool firedDuringTheExchange = false;
    // Runs inside the poll's exchange and waits there until the save's timer fires, which keeps
    // the exchange open that long. Busy is asked last, to prove the exchange was still running at
    // that moment.
    QTimer::singleShot(0, window.get(), [&] {
        QSignalSpy fired(autoSave, &QTimer::timeout);
        firedDuringTheExchange = fired.wait(3 * TTreeView1::kAutoSaveMs) && SendReceive->Busy();
    });
    window->Timer1Timer();
    ASSERT_TRUE(firedDuringTheExchange);
    EXPECT_EQ(data.ReadSet("Abc"), SetFile(kValid)) << "not inside the exchange";
    // The save must follow by itself once the exchange is over, without another change.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ValuesOf(data.ReadSet("Abc")) == ValuesOf(kAbcEdited); },
                                3 * TTreeView1::kAutoSaveMs));
}

TEST_F(SetSaving, AnEndOfTheEventLoopSavesEveryChangedSetWithoutAQuestion)
{
    // Covers three states at once: Abc changed, Neu listed without a file and so due to be
    // written, and Zwei unchanged. Zwei is compared with its junk padding, so a rewrite with other
    // padding would show.
    StartWithNeu();
    Select("Abc");
    StepMikro1Up();
    EndEventLoop();
    EXPECT_EQ(script.Texts(), QStringList{});
    EXPECT_EQ(ValuesOf(data.ReadSet("Abc")), ValuesOf(kAbcEdited));
    EXPECT_EQ(ValuesOf(data.ReadSet("Neu")), ValuesOf(kDefaults)) << "the set made from the defaults";
    EXPECT_EQ(data.ReadSet("Zwei"), SetFile(kDefaults)) << "unchanged, untouched";
}

// The window and qxctl start a new set from the same values: the model's, in every parameter.
TEST_F(SetSaving, ANewSetHoldsTheModelsDefaultOfEveryParameter)
{
    StartWithNeu();
    EndEventLoop();
    const QByteArray file = data.ReadSet("Neu");
    ASSERT_EQ(file.size(), 44);
    // Value i lies at offset 4 + 4 i, low byte first: 0 to 2 are the wipers, 3 to 7 the status
    // words.
    auto value = [&file](int i) { return qFromLittleEndian<std::int32_t>(file.constData() + 4 + 4 * i); };
    qxmodel::DeviceState saved;
    saved.wipers = {value(0), value(1), value(2)};
    saved.status = {value(3), value(4), value(5), value(6), value(7)};
    const qxmodel::DeviceState defaults = qxmodel::DeviceState::Defaults();
    // Compares parameter by parameter, so a difference is reported with the parameter's name
    // instead of as a wrong word.
    for (std::size_t i = 0; i < qxmodel::kParameters.size(); ++i) {
        const auto id = static_cast<qxmodel::ParameterId>(i);
        EXPECT_EQ(saved.Value(id), defaults.Value(id)) << qxmodel::kParameters[i].name;
    }
}

// Another program writes a set the window holds unchanged: the window shows and keeps the
// other program's file, also for a set whose file was missing when the window read it.
TEST_F(SetSaving, AnUnchangedSetTakesOverWhatAnotherProgramWrote)
{
    for (const char* name : {"Abc", "Neu"}) {
        SCOPED_TRACE(name);
        StartWithNeu();
        // Written after the window has read its sets. The Changed flag is 0 here while the window
        // writes 1, so the whole-file comparison at the end also shows whether the window wrote
        // over it.
        data.WriteSet(name, SetFile(kSample, 0));
        Select(name);
        // 44 is microphone 1 of kSample, so the file was read again by the time the set was shown.
        EXPECT_EQ(Mikro1().GetEinstellWert(), 44);
        Exit();
        EXPECT_EQ(data.ReadSet(name), SetFile(kSample, 0));
        script.ClearRecords();
    }
}

TEST_F(SetSaving, AMissingSetThatAnotherProgramCreatedIsNotOverwrittenAtAnyEnd)
{
    for (bool throughWindow : {true, false}) {
        SCOPED_TRACE(throughWindow);
        StartWithNeu();
        // Neu counts as changed because it was made from the defaults, yet nobody edited it here.
        // The file that has appeared meanwhile therefore wins without a question, at both kinds of
        // end.
        data.WriteSet("Neu", SetFile(kSample, 0));
        Select("Abc");
        // A real edit of another set, so that the save at the end has something to write and is
        // seen to work beside the spared file.
        StepMikro1Up();
        if (throughWindow)
            Exit();
        else
            EndEventLoop();
        EXPECT_EQ(data.ReadSet("Neu"), SetFile(kSample, 0));
        EXPECT_EQ(ValuesOf(data.ReadSet("Abc")), ValuesOf(kAbcEdited));
        script.ClearRecords();
    }
}

TEST_F(SetSaving, ASetChangedHereAndByAnotherProgramIsOverwrittenOnlyAfterAsking)
{
    const QString question = QStringLiteral(
        "Der Parametersatz \"Abc\" wurde außerhalb des Programms geändert. Überschreiben?\r\r"
        "\"Ja\" speichert die Einstellungen dieses Fensters.\r"
        "\"Nein\" übernimmt die geänderte Datei; die Einstellungen dieses Fensters werden als Parametersatz "
        "\"AbcKopie\" gesichert.");
    for (qx::ModalResult answer : {qx::ModalResult::Yes, qx::ModalResult::No}) {
        SCOPED_TRACE(answer == qx::ModalResult::Yes ? "Ja" : "Nein");
        Start();
        QFile::remove(data.SetPath("AbcKopie"));
        Select("Abc");
        StepMikro1Up();
        // Comes after the edit, so both sides have changed the set since it was read.
        data.WriteSet("Abc", SetFile(kSample, 0));
        // The answers are used in the order they are queued: the first for leaving the program,
        // the second for overwriting Abc.
        script.Answer(qx::ModalResult::Yes);
        script.Answer(answer);
        EXPECT_TRUE(window->close());
        EXPECT_EQ(script.Texts(), (QStringList{"Wollen Sie das Programm wiklich verlassen?", question,
                                               "Programm wird beendet."}));
        if (answer == qx::ModalResult::Yes) {
            EXPECT_EQ(ValuesOf(data.ReadSet("Abc")), ValuesOf(kAbcEdited));
            EXPECT_FALSE(QFile::exists(data.SetPath("AbcKopie")));
        } else {
            // With No the other program's file stays byte for byte, and the window's values go
            // into the copy.
            EXPECT_EQ(data.ReadSet("Abc"), SetFile(kSample, 0));
            EXPECT_EQ(ValuesOf(data.ReadSet("AbcKopie")), ValuesOf(kAbcEdited));
            EXPECT_EQ(TreeFileNames(), (QStringList{"0:Quietrix", "1:Abc", "1:Zwei", "1:AbcKopie"}))
                << "the kept version is listed, so the next start and qxctl find it";
        }
        script.ClearRecords();
    }
}

TEST_F(SetSaving, WithoutAQuestionBothVersionsOfASetChangedTwiceAreKept)
{
    Start();
    // The first name for a copy is taken by a file that is not even listed. The copy must go to
    // AbcKopie2 and leave that file as it is.
    data.WriteSet("AbcKopie", SetFile(kDefaults));
    Select("Abc");
    StepMikro1Up();
    data.WriteSet("Abc", SetFile(kSample, 0));
    EndEventLoop();
    EXPECT_EQ(script.Texts(), QStringList{});
    EXPECT_EQ(data.ReadSet("Abc"), SetFile(kSample, 0));
    EXPECT_EQ(data.ReadSet("AbcKopie"), SetFile(kDefaults)) << "a copy of the name is not replaced either";
    EXPECT_EQ(ValuesOf(data.ReadSet("AbcKopie2")), ValuesOf(kAbcEdited));
    EXPECT_EQ(TreeFileNames(), (QStringList{"0:Quietrix", "1:Abc", "1:Zwei", "1:AbcKopie2"}));

    // The next start shows it, unchanged.
    Restart();
    // 25 is the edited level, 24 plus one step, read back from the copy by a fresh window.
    ASSERT_TRUE(Item("AbcKopie2"));
    EXPECT_FALSE(Set("AbcKopie2").Changed);
    EXPECT_EQ(Set("AbcKopie2").MikrofonPegel1, 25);
}

TEST_F(SetSaving, AVersionKeptWhileTheWindowCloses)
{
    // At the close the copy joins the entries the exit save walks: every set is still saved.
    Start({{0, "Quietrix"}, {1, "Abc"}, {1, "Neu"}, {1, "Zwei"}});
    Select("Abc");
    StepMikro1Up();
    Select("Zwei");
    StepMikro1Up();
    data.WriteSet("Abc", SetFile(kSample, 0));
    script.Answer(qx::ModalResult::Yes);
    script.Answer(qx::ModalResult::No);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(ValuesOf(data.ReadSet("AbcKopie")), ValuesOf(kAbcEdited));
    // Neu and Zwei follow Abc in the list and are the ones a walk disturbed by the added entry
    // would miss. Zwei goes from 10 to 11, and Neu gets its first file.
    EXPECT_EQ(ValuesOf(data.ReadSet("Zwei")), ValuesOf(Values{{50, 11, 10, 4, 4, 9, 65, 2}}));
    EXPECT_EQ(ValuesOf(data.ReadSet("Neu")), ValuesOf(kDefaults));
    EXPECT_EQ(TreeFileNames(), (QStringList{"0:Quietrix", "1:Abc", "1:Neu", "1:Zwei", "1:AbcKopie"}));
}

TEST_F(SetSaving, TheTimedSaveAsksAsWellAndShowsTheOtherVersionOnNein)
{
    Start();
    Select("Abc");
    StepMikro1Up();
    data.WriteSet("Abc", SetFile(kSample, 0));
    // Queued before the timer fires, because the question comes up inside the wait below.
    script.Answer(qx::ModalResult::No);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(data.SetPath("AbcKopie")); },
                                3 * TTreeView1::kAutoSaveMs));
    EXPECT_EQ(script.Texts().size(), 1);
    EXPECT_EQ(Mikro1().GetEinstellWert(), 44) << "the other program's set on screen";
    EXPECT_EQ(ValuesOf(data.ReadSet("AbcKopie")), ValuesOf(kAbcEdited));
    // After No the set counts as the other program's version, so the close asks nothing more about
    // it and leaves the file alone.
    Exit();
    EXPECT_EQ(data.ReadSet("Abc"), SetFile(kSample, 0));
}

TEST_F(SetSaving, AListChangedByAnotherProgramIsOverwrittenOnlyAfterAsking)
{
    const QString question = QStringLiteral(
        "Die Liste der Parametersätze wurde außerhalb des Programms geändert. Überschreiben?\r\r"
        "\"Nein\" lässt die geänderte Liste stehen und fügt ihr die Parametersätze dieses Fensters an, die "
        "ihr "
        "fehlen; die Liste dieses Fensters wird als \"QXTreeKopie.par\" im selben Ordner gesichert.");
    const QByteArray theirs = TreeFile({{0, "Quietrix"}, {1, "Abc"}, {1, "Drei"}, {1, "Zwei"}});
    const QStringList ours = {"0:Quietrix", "1:Abc", "1:Zwei", "1:Neu"};
    for (qx::ModalResult answer : {qx::ModalResult::Yes, qx::ModalResult::No}) {
        SCOPED_TRACE(answer == qx::ModalResult::Yes ? "Ja" : "Nein");
        Start();
        // The other program has added Drei while the window still holds the list it read at the
        // start.
        data.WriteTree(theirs);
        Select("Quietrix");
        // Adding an entry makes the window write the list. The dialog step and the message answer
        // are both used up by the one key press below.
        script.AnswerDialog(Type("Neu"));
        script.Answer(answer);
        QTest::keyClick(tree, Qt::Key_Return);
        EXPECT_EQ(script.Texts(), QStringList{question});
        if (answer == qx::ModalResult::Yes) {
            EXPECT_EQ(TreeFileNames(), ours);
        } else {
            // With No their lines keep their order and Neu, the one entry they lack, is appended.
            // The window's own list, without Drei, goes into the copy.
            EXPECT_EQ(TreeFileNames(), (QStringList{"0:Quietrix", "1:Abc", "1:Drei", "1:Zwei", "1:Neu"}))
                << "their list stays, with the new set added";
            QStringList copy;
            for (const Line& line : ParseTreeFile(DataFolder::Read(data.path + "/Tree/QXTreeKopie.par")))
                copy << QString::number(line.level) + ":" + QString::fromLatin1(line.text);
            EXPECT_EQ(copy, ours);
        }
        script.ClearRecords();
    }
}

// A set file that holds no set is never replaced by the defaults it shows: only a change of the
// set writes it, and the damaged file is kept first.
TEST_F(SetSaving, ADamagedSetFileStaysUntilTheSetIsChangedAndIsThenKept)
{
    QByteArray flipped = SetFile(Values{{33, 24, 23, 93, 1, 21, 21, 34}});
    // Changes the second byte of the marker from AA to BA and leaves the values intact, so the
    // marker alone makes the file count as damaged.
    flipped[41] = static_cast<char>(flipped[41] ^ 0x10);
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"a bit flipped in the end marker", flipped},
        {"cut to 43 bytes", SetFile(kValid).left(43)},
        {"empty", QByteArray()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        QFile::remove(data.SetPath("Abc") + ".beschaedigt");
        data.WriteSet("Abc", c.bytes);
        script.SetFallbackAnswer(qx::ModalResult::No);
        // Start has read the good file, so a second start is needed to meet the damaged one.
        Restart();
        ASSERT_TRUE(Item("Abc"));
        EXPECT_TRUE(Item("Abc")->toolTip(0).startsWith("Die Datei dieses Parametersatzes ist beschädigt"));
        QStyleOptionViewItem option;
        option.index = tree->indexFromItem(Item("Abc"));
        tree->TVCustomDrawItem(option);
        EXPECT_TRUE(option.font.italic()) << "the set shows that it is damaged";

        Select("Abc");
        EXPECT_EQ(Mikro1().GetEinstellWert(), 10) << "the defaults";
        // Looking at the defaults and moving on is no change, so the close must leave the damaged
        // bytes where they are.
        Select("Zwei");
        Exit();
        EXPECT_EQ(data.ReadSet("Abc"), c.bytes) << "not changed, not written";
        EXPECT_FALSE(QFile::exists(data.SetPath("Abc") + ".beschaedigt"));

        script.ClearRecords();
        Restart();
        Select("Abc");
        // One step up from the default 10 is the change that allows a write. The damaged file is
        // first moved aside, then the set is written with 11.
        StepMikro1Up();
        Exit();
        EXPECT_EQ(DataFolder::Read(data.SetPath("Abc") + ".beschaedigt"), c.bytes);
        EXPECT_EQ(ValuesOf(data.ReadSet("Abc")), ValuesOf(Values{{50, 11, 10, 4, 4, 9, 65, 2}}));
        EXPECT_TRUE(script.Texts().contains(
            QStringLiteral("Die beschädigte Datei des Parametersatzes \"Abc\" wurde als ") +
            data.SetPath("Abc") + ".beschaedigt aufbewahrt."))
            << script.Texts().join('|').toStdString();
        // Removes the standing answer, so that the next round does not begin with it.
        script.SetFallbackAnswer(std::nullopt);
        script.ClearRecords();
    }
}

TEST_F(SetSaving, AListTooLargeToReadIsKeptBeforeANewOneIsWritten)
{
    Start();
    QByteArray huge = TreeFile({{0, "Quietrix"}, {1, "Abc"}});
    // One byte more than the largest list that is read.
    huge.resize(1024 * 1024 + 1, '\0');
    data.WriteTree(huge);
    Restart();
    ASSERT_EQ(script.Texts().size(), 1);
    EXPECT_EQ(script.Texts()[0],
              "Die Liste der Parametersätze " + data.TreePath() +
                  " ist größer als 1 MiB und wird nicht gelesen.\rSie bleibt unverändert, bis sich "
                  "die Liste ändert; dann wird sie als \"QXTree.par.beschaedigt\" aufbewahrt.");
    EXPECT_EQ(Entries(), QStringList{});
    // The list on screen is empty, but nobody changed it, so the close may not replace the large
    // file by an empty one.
    Exit();
    EXPECT_EQ(data.ReadTree(), huge) << "nothing written at the end either";

    Restart();
    Select("Quietrix");
    script.AnswerDialog(Type("Neu"));
    // Creating Neu is the change the message announced: the old file moves to the name with
    // .beschaedigt, and the new list starts with the root and this one entry.
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_EQ(DataFolder::Read(data.TreePath() + ".beschaedigt"), huge);
    EXPECT_EQ(TreeFileNames(), (QStringList{"0:Quietrix", "1:Neu"}));
}

} // namespace
} // namespace qxtest
