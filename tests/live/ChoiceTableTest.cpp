// Every control once: a user's click on a value other than the default, and the exact frame
// that reaches the device. Expected commands and words are written out from the register map
// (status words at (poti, reg), wipers per potentiometer) and the default words 4, 4, 9, 65, 2.

#include "LiveFixture.h"

#include <functional>

namespace qxtest {
namespace {

using ChoiceTable = LiveTest;

// The default set's word in register (poti, reg).
std::uint8_t DefaultWord(int poti, int reg)
{
    switch (poti * 4 + reg) {
    case 3 * 4 + 1: return 4;
    case 0 * 4 + 2: return 4;
    case 0 * 4 + 3: return 9;
    case 1 * 4 + 1: return 65;
    default: return 2; // (2, 2)
    }
}

TEST_F(ChoiceTable, EachChoiceTravelsInItsWordWithItsBitsInPlace)
{
    struct Case {
        const char* what;
        std::function<TChoiceFrame*()> control;
        int button;
        int command; // write of the status word's register
        int poti, reg;
        int word;
        bool (*also)() = nullptr; // a further effect of the handler
    };
    // Write commands: 0xD3 register (3, 1), 0x23 (0, 2), 0x33 (0, 3), 0x53 (1, 1), 0xA3 (2, 2).
    const Case cases[] = {
        {"level range 3,0..150mV", [] { return Ausgangsbereich->ReglerOutput->PegelBereich; }, 2, 0xD3, 3, 1,
         0x06},
        // Its preparatory step: "Mikrofonauswahl" of the multi-function input needs both.
        {"microphones Mikro1 oder Mikro2", [] { return Eingangsbereich->MikrofonAusw; }, 0, 0xD3, 3, 1, 0x00,
         [] { return Absorberbereich->MultiFunc->Button(0)->isEnabled(); }},
        {"electret 1 10K", [] { return Eingangsbereich->ReglerMikro1->Electret; }, 2, 0xD3, 3, 1, 0x24},
        {"electret 2 680", [] { return Eingangsbereich->ReglerMikro2->Electret; }, 1, 0xD3, 3, 1, 0x44},
        {"absorber Mittel", [] { return Absorberbereich->Wirkung; }, 1, 0x23, 0, 2, 0x05},
        {"multi-function Messton 3180/2500Hz", [] { return Absorberbereich->MultiFunc; }, 5, 0x23, 0, 2,
         0x38},
        {"additional Pilotton 3180Hz", [] { return Absorberbereich->Zusatz; }, 1, 0x23, 0, 2, 0x44},
        {"VOX threshold Niedrig", [] { return Absorberbereich->Vox->Sense; }, 2, 0x33, 0, 3, 0x0A},
        {"VOX hold 11000ms", [] { return Absorberbereich->Vox->Delay; }, 3, 0x33, 0, 3, 0x0D},
        {"GALA boost +20dB", [] { return GALAbereich->Anhebung; }, 3, 0x33, 0, 3, 0x39},
        {"test tone -12dBm", [] { return Ausgangsbereich->Normpegel; }, 3, 0x53, 1, 1, 0x43},
        {"GALA speed Schnell", [] { return GALAbereich->Delay; }, 2, 0x53, 1, 1, 0x49},
        {"GALA coupling Mittel", [] { return GALAbereich->Kopplung; }, 1, 0x53, 1, 1, 0x51},
        {"AGC Ein", [] { return Ausgangsbereich->Agc; }, 0, 0x53, 1, 1, 0x01},
        {"Tiefpass 324Hz", [] { return Eingangsbereich->TiefPass; }, 3, 0xA3, 2, 2, 0x62},
        {"Hochpass 2500Hz", [] { return Eingangsbereich->HochPass; }, 3, 0xA3, 2, 2, 0x03},
    };
    Connect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The default words on the device and in the controls: only this one value differs.
        for (const auto& [poti, reg] : {std::pair{3, 1}, {0, 2}, {0, 3}, {1, 1}, {2, 2}})
            port.Device().SetDataRegister(poti, reg, DefaultWord(poti, reg));
        ASSERT_TRUE(SendReceive->ReadAll());
        port.Device().ClearAcceptedFrames();
        QTest::mouseClick(c.control()->Button(c.button), Qt::LeftButton);
        EXPECT_EQ(TakeFrames(port), (Frames{{c.command, c.word}}));
        EXPECT_EQ(port.Device().DataRegister(c.poti, c.reg), c.word);
        EXPECT_TRUE(QXConnected);
        if (c.also) {
            EXPECT_TRUE(c.also());
        }

        // Read back: the default word shows another choice, the word itself this one.
        port.Device().SetDataRegister(c.poti, c.reg, DefaultWord(c.poti, c.reg));
        ASSERT_TRUE(SendReceive->ReadAll());
        EXPECT_FALSE(c.control()->Button(c.button)->isChecked());
        port.Device().SetDataRegister(c.poti, c.reg, static_cast<std::uint8_t>(c.word));
        ASSERT_TRUE(SendReceive->ReadAll());
        EXPECT_TRUE(c.control()->Button(c.button)->isChecked()) << "decoded from the device";
    }
}

TEST_F(ChoiceTable, EachSliderWritesItsWiperAfterAConnectionCheck)
{
    struct Case {
        const char* what;
        TSchiebeRegler* (*slider)();
        int value;
        int command; // wiper write of the potentiometer
        int poti;
    };
    const Case cases[] = {
        {"output", [] { return Ausgangsbereich->ReglerOutput->SchiebeRegler; }, 37, 0x01, 0},
        {"microphone 1", [] { return Eingangsbereich->ReglerMikro1->SchiebeRegler; }, 20, 0x41, 1},
        {"microphone 2", [] { return Eingangsbereich->ReglerMikro2->SchiebeRegler; }, 63, 0x81, 2},
    };
    Connect();
    Activate();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TSchiebeRegler* slider = c.slider();
        slider->setFocus();
        slider->setValue(63 - c.value);
        // The live-value poll (13: multi-function input open) checks the connection first.
        EXPECT_EQ(TakeFrames(port), (Frames{{13, 0}, {c.command, c.value}}));
        EXPECT_EQ(port.Device().Wiper(c.poti), c.value);
    }
}

// A register that does not take the written value: its answer shows in the controls, and a
// control the answer changed sends its word again like a user's change.
TEST_F(ChoiceTable, AnAnswerThatDiffersFromTheWordSentIsShownAndSentAgain)
{
    Connect();
    port.Device().AlterNextRegisterWrites(1, 0x01);
    QTest::mouseClick(Absorberbereich->Wirkung->Button(2), Qt::LeftButton);
    // "Hoch" (6) went out; the register took 7 ("Hoch+"), which is then sent as the choice.
    EXPECT_EQ(TakeFrames(port), (Frames{{0x23, 0x06}, {0x23, 0x07}}));
    EXPECT_EQ(Absorberbereich->Wirkung->GetStaerke(), 3);
    EXPECT_EQ(port.Device().DataRegister(0, 2), 0x07);

    port.Device().AlterNextRegisterWrites(1, 0x80);
    QTest::mouseClick(Eingangsbereich->ReglerMikro2->Electret->Button(2), Qt::LeftButton);
    // 10K on microphone 2 (0x84) came back as 0x04: shown as "Aus", sent again as 0x04.
    EXPECT_EQ(TakeFrames(port), (Frames{{0xD3, 0x84}, {0xD3, 0x04}}));
    EXPECT_EQ(Eingangsbereich->ReglerMikro2->Electret->GetWert(), 0);
}

// The answer may change a setting nobody asked for: that control shows it and sends its word.
TEST_F(ChoiceTable, AnAnswerThatChangesAnotherSettingIsShownAndSentAgain)
{
    Connect();
    port.Device().AlterNextRegisterWrites(1, 0x40);
    QTest::mouseClick(Absorberbereich->Wirkung->Button(1), Qt::LeftButton);
    // "Mittel" (0x05) went out; the register took the pilot tone with it (0x45).
    EXPECT_EQ(TakeFrames(port), (Frames{{0x23, 0x05}, {0x23, 0x45}}));
    EXPECT_EQ(Absorberbereich->Zusatz->GetStufe(), 1);
    EXPECT_EQ(Absorberbereich->Wirkung->GetStaerke(), 1);
}

} // namespace
} // namespace qxtest
