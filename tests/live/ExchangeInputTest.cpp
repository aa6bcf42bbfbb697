// What the user does while the link talks to the device: every choice, keystroke and step
// reaches its control, the device ends on what the controls show, and the last choice wins.

#include "LiveFixture.h"

#include <QTimer>
#include <QWheelEvent>

#include <utility>

namespace qxtest {
namespace {

using ExchangeInput = LiveTest;

// Runs action the first time the link lets the window process its events.
void DuringTheNextExchange(std::function<void()> action)
{
    QTimer::singleShot(0, std::move(action));
}

TEST_F(ExchangeInput, TheLastOfTwoChoicesOfOneWordWins)
{
    struct Case {
        const char* name;
        TRButton* (*first)();
        TRButton* (*second)();
        int command;
        Frames frames;
        int (*shown)();
    };
    // Word 1 starts as 4: "Niedrig", "Absorber Aus", "Aus"; the first case leaves "Hoch+" (3).
    // Word 3 starts as 65.
    // "Niedrig", "Absorber Aus", "Aus". Word 3 starts as 65.
    const Case cases[] = {
        {"Hoch then Hoch+",
         [] { return Absorberbereich->Wirkung->Button(2); },
         [] { return Absorberbereich->Wirkung->Button(3); },
         0x23,
         {{0x23, 6}, {0x23, 7}},
         [] { return Absorberbereich->Wirkung->GetStaerke(); }},
        {"Mittel then Groß+",
         [] { return GALAbereich->Kopplung->Button(1); },
         [] { return GALAbereich->Kopplung->Button(3); },
         0x53,
         {{0x53, 81}, {0x53, 113}},
         [] { return GALAbereich->Kopplung->GetStaerke(); }},
        {"Messton Chirp then Messton 1000Hz",
         [] { return Absorberbereich->MultiFunc->Button(2); },
         [] { return Absorberbereich->MultiFunc->Button(4); },
         0x23,
         {{0x23, 11}, {0x23, 43}},
         [] { return Absorberbereich->MultiFunc->GetStufe(); }},
    };
    const int expectedShown[] = {3, 3, 4};
    Connect();
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DuringTheNextExchange([&] { QTest::mouseClick(c.second(), Qt::LeftButton); });
        QTest::mouseClick(c.first(), Qt::LeftButton);
        EXPECT_EQ(TakeFrames(port), c.frames);
        EXPECT_EQ(c.shown(), expectedShown[i]);
        const int reg =
            c.command == 0x23 ? port.Device().DataRegister(0, 2) : port.Device().DataRegister(1, 1);
        EXPECT_EQ(reg, c.frames.back().second);
        ++i;
    }
}

TEST_F(ExchangeInput, ChoicesOfTwoWordsMadeDuringAWriteAllReachTheDevice)
{
    Connect();
    DuringTheNextExchange([&] {
        QTest::mouseClick(GALAbereich->Kopplung->Button(3), Qt::LeftButton);
        QTest::mouseClick(Absorberbereich->Wirkung->Button(3), Qt::LeftButton);
    });
    QTest::mouseClick(Absorberbereich->Wirkung->Button(2), Qt::LeftButton);
    // Word 1 with "Hoch", then the queued word 3 with "Groß+" and word 1 with "Hoch+".
    EXPECT_EQ(TakeFrames(port), (Frames{{0x23, 6}, {0x53, 113}, {0x23, 7}}));
    EXPECT_EQ(Absorberbereich->Wirkung->GetStaerke(), 3);
    EXPECT_EQ(GALAbereich->Kopplung->GetStaerke(), 3);
    EXPECT_EQ(port.Device().DataRegister(0, 2), 7);
    EXPECT_EQ(port.Device().DataRegister(1, 1), 113);
}

// Presses each key the moment the link processes events during the exchange the key
// before it started, as a fast typist or a held key does.
void KeysDuringExchanges(QWidget* widget, std::vector<Qt::Key> keys, std::size_t next = 0)
{
    if (next >= keys.size())
        return;
    DuringTheNextExchange([widget, keys, next] {
        KeysDuringExchanges(widget, keys, next + 1);
        QTest::keyClick(widget, keys[next]);
    });
}

TEST_F(ExchangeInput, DigitsTypedDuringTheLevelsExchangeAllCount)
{
    Connect();
    Activate();
    TSchiebeRegler& slider = *Eingangsbereich->ReglerMikro1->SchiebeRegler;
    slider.Level->setFocus();
    slider.Level->selectAll();
    KeysDuringExchanges(slider.Level, {Qt::Key_2});
    QTest::keyClick(slider.Level, Qt::Key_5);
    EXPECT_EQ(slider.Level->Text(), "52");
    EXPECT_EQ(slider.GetEinstellWert(), 52);
    EXPECT_EQ(port.Device().Wiper(1), 52);
}

TEST_F(ExchangeInput, SliderStepsDuringTheLevelsExchangeAllCount)
{
    Connect();
    Activate();
    TSchiebeRegler& slider = *Eingangsbereich->ReglerMikro2->SchiebeRegler;
    slider.setFocus();
    // The slider's top is 63: a step up raises the level by one, a page by ten.
    KeysDuringExchanges(&slider, {Qt::Key_Up, Qt::Key_Up, Qt::Key_PageUp, Qt::Key_Down});
    QTest::keyClick(&slider, Qt::Key_Up);
    EXPECT_EQ(slider.GetEinstellWert(), 22);
    EXPECT_EQ(slider.Level->Text(), "22");
    EXPECT_EQ(port.Device().Wiper(2), 22);

    TakeFrames(port);
    window->WriteXFRDelayed().StoreTimer();
    EXPECT_EQ(port.Device().DataRegister(2, 0), 22) << "the stored copy follows the last step";
}

// A wheel turn (or any other slider change that is no key) while the slider's own change is
// being sent.
TEST_F(ExchangeInput, AWheelTurnDuringTheLevelsExchangeCounts)
{
    Connect();
    Activate();
    TSchiebeRegler& slider = *Eingangsbereich->ReglerMikro2->SchiebeRegler;
    slider.setFocus();
    DuringTheNextExchange([&slider] {
        const QPointF at(slider.width() / 2.0, slider.height() / 2.0);
        QWheelEvent wheel(at, slider.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&slider, &wheel);
    });
    QTest::keyClick(&slider, Qt::Key_Up);
    EXPECT_GT(slider.GetEinstellWert(), 11) << "the turn reached the slider";
    EXPECT_EQ(slider.Level->Text(), QString::number(slider.GetEinstellWert()).leftJustified(2));
    EXPECT_EQ(port.Device().Wiper(2), slider.GetEinstellWert());
}

} // namespace
} // namespace qxtest
