#include "LiveFixture.h"

#include "sets/EingabeUnit.h"
#include "sets/MaskEditUnit.h"
#include "sets/TreeUnit.h"
#include "sets/TreeViewUnit.h"

#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>

namespace qxtest {
namespace {

// Everything a user does with sets and the device, then a restart of program and device.
class SetsRoundTrip : public ::testing::Test {
protected:
    SetsRoundTrip()
    {
        qputenv("APPDATA", dir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
        Start();
    }

    void Start()
    {
        port = std::make_unique<SimPort>(0x378, dir.filePath("device.state").toStdString());
        window = std::make_unique<TMainForm>(
            TMainForm::Environment{port.get(), &port->Clock(), nullptr, dir.filePath("Qxsetup.Ini")});
        window->Timer1Timer();
        ASSERT_TRUE(window->AlleWerteEingelesen());
    }

    void Quit()
    {
        window->WriteXFRDelayed().StoreTimer();
        script.Answer(qx::ModalResult::Yes);
        ASSERT_TRUE(window->close());
        window.reset();
        port.reset(); // the device is switched off
    }

    TTreeView1& Tree() { return *window->Tree().BaseTreeView; }

    QTreeWidgetItem* Item(const QString& name)
    {
        const auto found = Tree().findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }

    void Create(const QString& name)
    {
        Tree().setCurrentItem(Item(QStringLiteral("Quietrix")));
        script.AnswerDialog([name](QDialog& dialog) {
            auto& input = dynamic_cast<TEingabe&>(dialog);
            input.EditFeld->SetText(name);
            input.AcceptClick();
            return dialog.result();
        });
        Tree().NeuerEintragClick();
        ASSERT_NE(Item(name), nullptr);
    }

    void Select(const QString& name) { Tree().setCurrentItem(Item(name)); }

    QTemporaryDir dir;
    qx::MessageScript script;
    std::unique_ptr<SimPort> port;
    std::unique_ptr<TMainForm> window;
};

TEST_F(SetsRoundTrip, SetsAndDeviceKeepEverythingAcrossARestart)
{
    // A new set, edited in file mode: nothing reaches the port.
    Create(QStringLiteral("Buehne"));
    Select(QStringLiteral("Buehne"));
    window->Timer1Timer();
    EXPECT_EQ(window->Status().ConnectStatus->Text(), "Dateimodus");
    port->ResetCounters();
    Absorberbereich->Wirkung->SetStaerke(3);
    Eingangsbereich->ReglerMikro1->SchiebeRegler->SetEinstellWert(33);
    EXPECT_EQ(port->AccessCount(), 0u);
    EXPECT_EQ(TTreeView1::Record(Item("Buehne"))->MikrofonPegel1, 33);

    // Sent to the device.
    Tree().EinstellungenZumClick();
    EXPECT_EQ(port->Device().Wiper(1), 33);
    EXPECT_EQ(port->Device().DataRegister(0, 2) & 3, 3);
    window->WriteXFRDelayed().StoreTimer();

    // The device changes on its own (another user), and a second set is filled from it.
    port->Device().SetDataRegister(2, 2, 0x63); // "Hochpass" 2500Hz, "Tiefpass" 324Hz
    Create(QStringLiteral("Zwei"));
    Select(QStringLiteral("Zwei"));
    Tree().EinstellungenVomClick();
    EXPECT_FALSE(ForceDevice);
    EXPECT_EQ(TTreeView1::Record(Item("Zwei"))->QXStatus4, 0x63);
    EXPECT_EQ(TTreeView1::Record(Item("Zwei"))->MikrofonPegel1, 33);

    Quit();
    Start();

    for (const char* name : {"Buehne", "Zwei"})
        ASSERT_NE(Item(name), nullptr) << name;
    const TNodeRec& buehne = *TTreeView1::Record(Item("Buehne"));
    EXPECT_EQ(buehne.MikrofonPegel1, 33);
    EXPECT_EQ(buehne.QXStatus1 & 3, 3);
    EXPECT_FALSE(buehne.Changed) << "read intact from its file";
    EXPECT_EQ(TTreeView1::Record(Item("Zwei"))->QXStatus4, 0x63);
    // The device kept its non-volatile registers, and its wiper came back from them.
    EXPECT_EQ(Eingangsbereich->ReglerMikro1->SchiebeRegler->GetEinstellWert(), 33);
    EXPECT_EQ(Absorberbereich->Wirkung->GetStaerke(), 3);
    EXPECT_EQ(Eingangsbereich->TiefPass->GetGrenze(), 3);
}

// At a person's speed: a set clicked, 0.15 s later F4 and Page Up (+10 on the output level),
// 0.1 s later the next set clicked. Each change belongs to the set it was made on.
TEST_F(SetsRoundTrip, FastSetSwitchingKeepsEachLevelChangeInItsSet)
{
    const QStringList names = {"A1", "A2", "A3", "A4", "A5", "A6"};
    for (const QString& name : names)
        Create(name);
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    for (const QString& name : names) {
        QTreeWidgetItem* item = Item(name);
        QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, Tree().visualItemRect(item).center());
        ASSERT_EQ(Tree().currentItem(), item);
        QTest::qWait(150);
        QTest::keyClick(window.get(), Qt::Key_F4);
        ASSERT_EQ(QApplication::focusWidget(), Ausgangsbereich->ReglerOutput->SchiebeRegler);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
        QTest::qWait(100);
    }
    QTest::qWait(600);
    for (const QString& name : names)
        EXPECT_EQ(TTreeView1::Record(Item(name))->OutputPegel, 60) << name.toStdString();

    Quit();
    for (const QString& name : names) {
        // The output level is the little-endian word at offset 4 of the 44 bytes.
        QFile file(TTreeView1::NodeFileName(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();
        ASSERT_EQ(bytes.size(), 44);
        EXPECT_EQ(QByteArray::fromRawData(bytes.constData() + 4, 4), QByteArray("\x3c\0\0\0", 4))
            << name.toStdString();
    }
}

// A window slow to follow (a busy machine, a remote display) gets a person's keys and clicks
// in one go: Page Up on the output level, then a click on the next set, both waiting.
TEST_F(SetsRoundTrip, ALevelChangeAndTheNextClickArrivingTogetherStayApart)
{
    const QStringList names = {"B1", "B2", "B3"};
    for (const QString& name : names)
        Create(name);
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    TSchiebeRegler* slider = Ausgangsbereich->ReglerOutput->SchiebeRegler;
    Tree().setCurrentItem(Item(names[0]));
    for (int i = 0; i < names.size(); ++i) {
        ASSERT_EQ(Tree().currentItem(), Item(names[i]));
        slider->setFocus();
        QCoreApplication::postEvent(slider, new QKeyEvent(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier));
        QCoreApplication::postEvent(slider,
                                    new QKeyEvent(QEvent::KeyRelease, Qt::Key_PageUp, Qt::NoModifier));
        if (i + 1 < names.size()) {
            const QPoint at = Tree().visualItemRect(Item(names[i + 1])).center();
            const QPointF global = Tree().viewport()->mapToGlobal(QPointF(at));
            QCoreApplication::postEvent(Tree().viewport(),
                                        new QMouseEvent(QEvent::MouseButtonPress, QPointF(at), global,
                                                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
            QCoreApplication::postEvent(Tree().viewport(),
                                        new QMouseEvent(QEvent::MouseButtonRelease, QPointF(at), global,
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        }
        QCoreApplication::processEvents();
        QTest::qWait(50);
    }
    QTest::qWait(600);
    for (const QString& name : names)
        EXPECT_EQ(TTreeView1::Record(Item(name))->OutputPegel, 60) << name.toStdString();
    EXPECT_EQ(slider->GetEinstellWert(), 60);
}

} // namespace
} // namespace qxtest
