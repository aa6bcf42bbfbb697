/*
 * Drives the program's controls on a simulated device and compares the command bytes the device
 * took with the expected ones. Each test connects first, which leaves the frame list empty, then
 * acts through clicks, keys or direct setter calls and takes the list. Level changes reach the
 * wiper at once, while their permanent copy waits for the store timer, which the tests fire by
 * hand. The last tests inject input while an exchange is running and check the order in which it
 * is sent.
 */
#include "LiveFixture.h"

#include <QTimer>

namespace qxtest {
namespace {

using Dispatcher = LiveTest;

TEST_F(Dispatcher, AChoiceClickReachesTheDeviceAtOnce)
{
    Connect();
    QTest::mouseClick(Absorberbereich->Wirkung->Button(2), Qt::LeftButton);
    EXPECT_EQ(TakeCommands(), std::vector<int>{WriteWord(0, 2)});
    // The choice sits in the lowest two bits of word (0, 2), so the mask leaves out the settings
    // that share the word.
    EXPECT_EQ(port.Device().DataRegister(0, 2) & 3, 2);
    EXPECT_TRUE(QXConnected);
}

TEST_F(Dispatcher, WritingTheCheckedValueAgainSendsNothing)
{
    Connect();
    Absorberbereich->Wirkung->SetStaerke(Absorberbereich->Wirkung->GetStaerke());
    // 10 is the level microphone 1 already has after connecting, so setting it is no change.
    Eingangsbereich->ReglerMikro1->SchiebeRegler->SetEinstellWert(10);
    EXPECT_TRUE(TakeCommands().empty());
}

TEST_F(Dispatcher, VoxThresholdOffSwitchesThePilotToneOffFirst)
{
    Connect();
    Absorberbereich->Zusatz->SetStufe(1);
    EXPECT_EQ(TakeCommands(), std::vector<int>{WriteWord(0, 2)});

    Absorberbereich->Vox->Sense->SetStufe(3);
    // The pilot tone is part of word (0, 2) and the threshold of word (0, 3), so switching the
    // tone off costs a write of its own, which has to come first.
    EXPECT_EQ(TakeCommands(), (std::vector<int>{WriteWord(0, 2), WriteWord(0, 3)}));
    EXPECT_EQ(Absorberbereich->Zusatz->GetStufe(), 0);

    Absorberbereich->Vox->Sense->SetStufe(1);
    EXPECT_EQ(TakeCommands(), std::vector<int>{WriteWord(0, 3)}) << "pilot tone already off";
}

TEST_F(Dispatcher, TypedLevelsAreLimitedAndAnEmptyFieldSendsZero)
{
    Connect();
    // Focus and typed keys need an active window.
    Activate();
    TSchiebeRegler& slider = *Eingangsbereich->ReglerMikro1->SchiebeRegler;
    slider.Level->setFocus();
    slider.Level->selectAll();
    QTest::keyClicks(slider.Level, "99");
    // 99 is above the top level of 63, so both the wiper and the field end on 63.
    EXPECT_EQ(port.Device().Wiper(1), 63);
    EXPECT_EQ(slider.Level->Text(), "63");

    slider.Level->selectAll();
    QTest::keyClick(slider.Level, Qt::Key_Delete);
    EXPECT_EQ(port.Device().Wiper(1), 0);
    EXPECT_EQ(slider.GetEinstellWert(), 0);
}

TEST_F(Dispatcher, TenSliderMovesStorePermanentlyOnceWithTheLastValue)
{
    Connect();
    Activate();
    TSchiebeRegler& slider = *Eingangsbereich->ReglerMikro1->SchiebeRegler;
    slider.setFocus();
    for (int value = 11; value <= 20; ++value)
        slider.setValue(63 - value);
    EXPECT_EQ(port.Device().Wiper(1), 20);
    // Register 0 of a potentiometer holds the stored level; it keeps 10 while the wiper is already
    // at 20.
    EXPECT_EQ(port.Device().DataRegister(1, 0), 10) << "nothing stored yet";

    TWriteXFRDelayed& store = window->WriteXFRDelayed();
    EXPECT_TRUE(store.isActive());
    EXPECT_EQ(store.interval(), 500);
    // Drops the frames of the ten moves so that the next look shows the store alone.
    TakeCommands();
    store.StoreTimer();
    EXPECT_EQ(TakeCommands(), std::vector<int>{StoreWiper(1)});
    EXPECT_EQ(port.Device().DataRegister(1, 0), 20);
    EXPECT_FALSE(store.isActive());
}

TEST_F(Dispatcher, ThreeWipersAreStoredInOneRunInTheOrderTheyWereScheduled)
{
    Connect();
    SendReceive->ChangeWiper(0, 30);
    SendReceive->ChangeWiper(2, 0);
    SendReceive->ChangeWiper(1, 32);
    // Wiper 2 is scheduled a second time: it keeps its place before wiper 1, but 31 is stored
    // instead of 0.
    SendReceive->ChangeWiper(2, 31);
    TakeCommands();
    window->WriteXFRDelayed().StoreTimer();
    EXPECT_EQ(TakeCommands(), (std::vector<int>{StoreWiper(0), StoreWiper(2), StoreWiper(1)}));
    EXPECT_EQ(port.Device().DataRegister(2, 0), 31);
    EXPECT_TRUE(script.Texts().isEmpty());
}

TEST_F(Dispatcher, AFailedPermanentStoreNamesThePotentiometer)
{
    Connect();
    SendReceive->ChangeWiper(2, 5);
    // Switched on only after the level change, so the store is the step that fails.
    port.Device().SetFailingStore(true);
    window->WriteXFRDelayed().StoreTimer();
    EXPECT_EQ(
        script.Texts(),
        QStringList{"Permanente Abspeicherung für das Potentiometer \r  Mikrofon2\rist fehlgeschlagen"});
}

TEST_F(Dispatcher, TheStoreWaitsWhileValuesAreRead)
{
    Connect();
    SendReceive->ChangeWiper(0, 40);
    TakeCommands();
    ReadingDevice = true;
    window->WriteXFRDelayed().StoreTimer();
    ReadingDevice = false;
    EXPECT_TRUE(TakeCommands().empty());
    // The timer keeps running, so the postponed level is still due for a later store.
    EXPECT_TRUE(window->WriteXFRDelayed().isActive());
}

// A user's change that arrives while the poll's exchange is running is sent after it.
TEST_F(Dispatcher, AChangeDuringAnExchangeIsCarriedOutAfterIt)
{
    Connect();
    window->Timer1Timer(); // the first poll: fast polling from here on
    TakeCommands();
    int clicks = 0;
    // A zero timer fires only when events are processed, so the click lands inside the poll,
    // provided the link handles events while it waits.
    QTimer::singleShot(0, [&] {
        ++clicks;
        QTest::mouseClick(GALAbereich->Kopplung->Button(3), Qt::LeftButton);
    });
    window->Timer1Timer();
    EXPECT_EQ(clicks, 1) << "the click arrived during the poll";
    // 13 is the poll's own command; the word with the clicked coupling follows it.
    EXPECT_EQ(TakeCommands(), (std::vector<int>{13, WriteWord(1, 1)}));
    // The coupling occupies bits 4 and 5 of word (1, 1).
    EXPECT_EQ((port.Device().DataRegister(1, 1) >> 4) & 3, 3);
    EXPECT_TRUE(window->AlleWerteEingelesen());
}

// Changes a person makes while the write of an earlier one runs are carried out after it, once
// per control, with the value shown last; the controls end showing what the device holds.
TEST_F(Dispatcher, ChangesDuringAWriteGoOutAfterItWithTheirLatestValues)
{
    Connect();
    Activate();
    TSchiebeRegler& slider = *Eingangsbereich->ReglerMikro1->SchiebeRegler;
    TKopplung& kopplung = *GALAbereich->Kopplung;
    int changes = 0;
    QTimer::singleShot(0, [&] {
        ++changes;
        slider.setFocus();
        QTest::keyClick(&slider, Qt::Key_Up);
        QTest::keyClick(&slider, Qt::Key_Up);
        QTest::mouseClick(kopplung.Button(2), Qt::LeftButton);
    });
    QTest::mouseClick(kopplung.Button(1), Qt::LeftButton);
    EXPECT_EQ(changes, 1) << "the changes arrived during the first write";
    // Word (1, 1) with the coupling "Mittel"; then microphone 1 from 10 to 12 after a connection
    // check, and the word again with "Groß".
    EXPECT_EQ(TakeFrames(port), (Frames{{0x53, 0x51}, {13, 0}, {0x41, 12}, {0x53, 0x61}}));
    EXPECT_EQ(port.Device().Wiper(1), 12);
    EXPECT_EQ(slider.GetEinstellWert(), 12);
    EXPECT_EQ(slider.Level->Text(), "12");
    // 0x61 has 2 in bits 4 and 5, the last coupling clicked; the low bits are the same as in the
    // earlier 0x51.
    EXPECT_EQ(port.Device().DataRegister(1, 1), 0x61);
    EXPECT_EQ(kopplung.GetStaerke(), 2);
}

} // namespace
} // namespace qxtest
