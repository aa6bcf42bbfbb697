/*
 * Exercises the path between a simulated device and the window's controls. A read shows five
 * status words, three wiper levels and the version in the controls, and the GetQXStatus calls
 * compose the words again from what the controls hold. Connect or a timer tick brings the data in,
 * and the port's device can drop frames, pin live values or be detached to produce the failure
 * cases. The ReadingDevice flag and the record of commands are shared state, so their order of use
 * matters.
 */
#include "LiveFixture.h"

#include "protocol/CommandByte.h"

namespace qxtest {
namespace {

using WholeState = LiveTest;

TEST_F(WholeState, TheDefaultSetReadsIntoTheControlsAndComposesBack)
{
    // The getters below compose from the controls, so the default words appear only once this read
    // has filled them.
    Connect();
    TSendReceive& link = *SendReceive;
    EXPECT_EQ(link.GetQXStatus0(), 4);
    EXPECT_EQ(link.GetQXStatus1(), 4);
    EXPECT_EQ(link.GetQXStatus2(), 9);
    EXPECT_EQ(link.GetQXStatus3(), 65);
    EXPECT_EQ(link.GetQXStatus4(), 2);

    EXPECT_EQ(Ausgangsbereich->ReglerOutput->SchiebeRegler->GetEinstellWert(), 50);
    EXPECT_EQ(Eingangsbereich->ReglerMikro1->SchiebeRegler->GetEinstellWert(), 10);
    EXPECT_EQ(Eingangsbereich->ReglerMikro2->SchiebeRegler->GetEinstellWert(), 10);
    // Listed in the order of the status words and, within a word, from the lowest field up. The
    // entries are matched to the expected values by position, so a new one needs its partner at
    // the same index.
    const std::vector<std::pair<const char*, int>> choices = {
        {"range", Ausgangsbereich->ReglerOutput->PegelBereich->GetWert()},
        {"microphones", Eingangsbereich->MikrofonAusw->GetArt()},
        {"electret 1", Eingangsbereich->ReglerMikro1->Electret->GetWert()},
        {"electret 2", Eingangsbereich->ReglerMikro2->Electret->GetWert()},
        {"absorber", Absorberbereich->Wirkung->GetStaerke()},
        {"multi-function", Absorberbereich->MultiFunc->GetStufe()},
        {"additional", Absorberbereich->Zusatz->GetStufe()},
        {"threshold", Absorberbereich->Vox->Sense->GetStufe()},
        {"hold time", Absorberbereich->Vox->Delay->GetStufe()},
        {"boost", GALAbereich->Anhebung->GetStaerke()},
        {"test tone", Ausgangsbereich->Normpegel->GetPower()},
        {"speed", GALAbereich->Delay->GetStaerke()},
        {"coupling", GALAbereich->Kopplung->GetStaerke()},
        {"agc", Ausgangsbereich->Agc->GetAgcOut()},
        {"high-pass", Eingangsbereich->HochPass->GetGrenze()},
        {"low-pass", Eingangsbereich->TiefPass->GetGrenze()},
    };
    // Derived from the words 4, 4, 9, 65, 2. For example, 9 is 1 + (2 << 2), which gives threshold
    // 1, hold time 2 and boost 0; 65 is 1 + (1 << 6), which gives test tone 1 and agc 1.
    const std::vector<int> expected = {0, 1, 0, 0, 0, 1, 0, 1, 2, 0, 1, 0, 0, 1, 2, 0};
    for (std::size_t i = 0; i < choices.size(); ++i)
        EXPECT_EQ(choices[i].second, expected[i]) << choices[i].first;

    EXPECT_EQ(Absorberbereich->Status->ProgrammversionNr->text(), "23");
    EXPECT_EQ(Absorberbereich->Status->SerienNr1->text(), "1000");
    EXPECT_TRUE(Absorberbereich->Wirkung->GetButtonsActive());
}

TEST_F(WholeState, TheReadSendsNothingBack)
{
    window->Timer1Timer();
    // The whole-state read is made of these command types; a command of another type would mean
    // that showing a value in a control had sent it out again.
    for (const int command : TakeCommands()) {
        const auto type = QXProtocol::SplitCommand(static_cast<std::uint8_t>(command)).type;
        EXPECT_TRUE(type == 0 || type == 2 || type == 6) << "command " << command;
    }
}

// A word as the device or a set holds it, decoded into the controls and composed again.
TEST_F(WholeState, UnlistedFieldValuesReadAsTheirDefaultChoice)
{
    struct Case {
        int word;
        int held;
        int composed;
    };
    std::vector<Case> cases;
    for (const int code : {3, 4, 5, 7, 8, 9, 11, 12, 13})
        cases.push_back({1, code << 2, 0}); // "Mikrofonauswahl"
    // The codes that have a choice of their own survive the round trip: code 6 is held as 24,
    // selects a choice and is composed as 24 again.
    for (const int code : {0, 1, 2, 6, 10, 14, 15})
        cases.push_back({1, code << 2, code << 2});
    cases.push_back({0, 3 << 4, 0}); // electret 3 shows "Aus"
    cases.push_back({0, 3 << 6, 0});
    cases.push_back({1, 2 << 6, 1 << 6}); // additional function 2 and 3: the pilot tone
    cases.push_back({1, 3 << 6, 1 << 6});
    cases.push_back({4, 0xFF, 0x63}); // bits outside the fields are dropped
    // The fields of word 3 fill bits 0 to 6, so 0x7FFF keeps just 0x7F.
    cases.push_back({3, 0x7FFF, 0x7F});

    TSendReceive& link = *SendReceive;
    // Both tables are indexed by the word number of a case and must stay in the same order.
    const std::vector<void (TSendReceive::*)(std::int32_t)> show = {
        &TSendReceive::ShowQXStatus0, &TSendReceive::ShowQXStatus1, &TSendReceive::ShowQXStatus2,
        &TSendReceive::ShowQXStatus3, &TSendReceive::ShowQXStatus4};
    const std::vector<std::int32_t (TSendReceive::*)()> get = {
        &TSendReceive::GetQXStatus0, &TSendReceive::GetQXStatus1, &TSendReceive::GetQXStatus2,
        &TSendReceive::GetQXStatus3, &TSendReceive::GetQXStatus4};
    // The live poll holds this flag too while it runs. The checks in the loop are non-fatal, so
    // the reset after it is reached even when a case fails.
    ReadingDevice = true;
    for (const Case& c : cases) {
        (link.*show[static_cast<std::size_t>(c.word)])(c.held);
        EXPECT_EQ((link.*get[static_cast<std::size_t>(c.word)])(), c.composed)
            << "word " << c.word << " held " << c.held;
    }
    ReadingDevice = false;
}

TEST_F(WholeState, AFailedWriteOfWordZeroLocksTheRangeUntilTheNextSuccess)
{
    Connect();
    TPegelBereich& range = *Ausgangsbereich->ReglerOutput->PegelBereich;
    port.Device().DropNextFrames(10);
    range.SetWert(2);
    EXPECT_FALSE(QXConnected);
    for (auto* button : range.Buttons())
        EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(Absorberbereich->Wirkung->GetButtonsActive()) << "other controls stay as they are";

    // Zero ends the dropping, so the next write of word 0 gets its answer and gives the range its
    // buttons back.
    port.Device().DropNextFrames(0);
    SendReceive->SendQXStatus0_ToQX();
    EXPECT_TRUE(QXConnected);
    for (auto* button : range.Buttons())
        EXPECT_TRUE(button->isEnabled());
}

TEST_F(WholeState, LiveValuesAreConvertedForTheDisplays)
{
    struct Case {
        std::uint16_t level, gala, flags;
        const char *mv, *percent, *vox, *voice;
    };
    // The level texts agree with whole-number division by 31: 32767 gives 1057, 31 gives 1 and 30
    // gives 0. The percentages fit a full scale of 32768 with the fraction cut off, hence 99 just
    // below it. Flag 0x400 alone switches the first text to "Ein"; the voice text needs 0x080 as
    // well in these rows.
    const Case cases[] = {
        {32767, 32767, 0x480, "1057", "99", "Ein", "Vokal Ein"},
        {30, 32800, 0x000, "0", "100", "Aus", "Vokal Aus"},
        {31, 0, 0x400, "1", "0", "Ein", "Vokal Aus"},
    };
    Connect();
    for (const Case& c : cases) {
        port.Device().PinLiveValues(c.level, c.gala, c.flags);
        window->Timer1Timer();
        EXPECT_EQ(Eingangsbereich->Pegel->PegelNumAkt->text(), c.mv);
        EXPECT_EQ(GALAbereich->Prozent->ProzentAnzeige->text(), c.percent);
        EXPECT_EQ(Absorberbereich->Vox->Status->Info->text(), c.vox);
        EXPECT_EQ(Absorberbereich->Vox->Status->Info1->text(), c.voice);
    }
    // Each poll sends one command. Taking them here also empties the record, so the last check
    // sees just the two polls after it.
    EXPECT_EQ(TakeCommands(), (std::vector<int>{13, 13, 13})) << "input simulated open";
    window->ToggleMultiFunctionInput();
    window->Timer1Timer();
    window->ToggleMultiFunctionInput();
    window->Timer1Timer();
    EXPECT_EQ(TakeCommands(), (std::vector<int>{5, 13})) << "F5 twice returns to the first command";
}

TEST_F(WholeState, ADeviceThatStopsAnsweringDisablesTheControls)
{
    Connect();
    port.SetAttached(false);
    window->Timer1Timer();
    EXPECT_FALSE(window->AlleWerteEingelesen());
    EXPECT_FALSE(Eingangsbereich->Pegel->GetInfoActive());
    // The loss shows in two steps: the first tick withdraws the values read, the second reports
    // the missing connection and disables the controls.
    window->Timer1Timer();
    EXPECT_EQ(window->Status().ConnectStatus->Text(), "KEINE VERBINDUNG");
    EXPECT_FALSE(Absorberbereich->Wirkung->GetButtonsActive());
    EXPECT_FALSE(Eingangsbereich->ReglerMikro1->SchiebeRegler->GetReglerActive());
}

} // namespace
} // namespace qxtest
