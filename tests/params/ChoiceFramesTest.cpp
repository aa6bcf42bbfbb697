// The fifteen choice frames: their tables, the one-notification rule and each frame's own rule.
#include "ControlsFixture.h"

#include "params/AGCUnit.h"
#include "params/AbsorberbereichUnit.h"
#include "params/AbsorberwirkungUnit.h"
#include "params/EingangsbereichUnit.h"
#include "params/ElectretUnit.h"
#include "params/GalaAnhebungUnit.h"
#include "params/GalaDelayUnit.h"
#include "params/GalaKopplungUnit.h"
#include "params/HochpassUnit.h"
#include "params/MikroAuswahlUnit.h"
#include "params/MultiFuncUnit.h"
#include "params/NormpegelUnit.h"
#include "params/PegelBereichUnit.h"
#include "params/RadioButtonUnit.h"
#include "params/ReglerInputUnit.h"
#include "params/SchiebereglerUnit.h"
#include "params/TiefpassUnit.h"
#include "params/VoxDelayUnit.h"
#include "params/VoxSenseUnit.h"
#include "params/VoxUnit.h"
#include "params/ZusatzFunktionUnit.h"
#include "platform/MaskEdit.h"

#include <QPushButton>

#include <functional>

namespace {

// One expected radio button of a frame. The value is what the frame's getter returns while this
// button is checked and also the key for Button(). It is independent of the position: in TTiefpass
// the top button, at y 16, has the value 3.
struct ButtonRow {
    const char* caption;
    int value;
    int top;
};

// What the tests expect of one frame, together with the functions to build, read and write it. The
// functions hide the frame's own type and property name, so one loop can run over frames whose
// properties are called Grenze, Stufe or Wert.
struct ChoiceCase {
    const char* name;
    std::function<TChoiceFrame*(QWidget*)> make;
    std::function<int(TChoiceFrame*)> get;
    std::function<void(TChoiceFrame*, int)> set;
    // The name the recording dispatcher must log when the choice changes, compared as text with
    // TakeCalls().
    const char* handler;
    const char* caption;
    QSize size;
    int buttonLeft;
    int buttonWidth;
    std::vector<ButtonRow> buttons; // top to bottom
    // What the getter returns after a value without a button was written. It can differ from
    // nothingChecked: TSense reads 0 before its first choice, but an unlisted value such as 4
    // leaves it at 1.
    int notListed;
    int nothingChecked;
};

// Fits frames whose constructor takes just an owner and a position. The caller gets a plain
// pointer; the click test deletes its frame itself, the other loops leave theirs on the window.
template <class Frame> std::function<TChoiceFrame*(QWidget*)> Make()
{
    return [](QWidget* owner) { return new Frame(owner, 3, 4); };
}

// Wraps a getter of one frame type so that it can be called through the base type. The cast is not
// checked at run time, so the result may be used only on a frame built by the same row of the
// table.
template <class Frame> std::function<int(TChoiceFrame*)> Getter(int (Frame::*get)() const)
{
    return [get](TChoiceFrame* frame) { return (static_cast<Frame*>(frame)->*get)(); };
}

template <class Frame> std::function<void(TChoiceFrame*, int)> Setter(void (Frame::*set)(int))
{
    return [set](TChoiceFrame* frame, int value) { (static_cast<Frame*>(frame)->*set)(value); };
}

// Expands to two arguments, which fill get and set of a ChoiceCase, so it has to stand between
// make and handler. QX_PROPERTY(TTiefpass, Grenze) becomes Getter(&TTiefpass::GetGrenze),
// Setter(&TTiefpass::SetGrenze).
#define QX_PROPERTY(Frame, Name) Getter(&Frame::Get##Name), Setter(&Frame::Set##Name)

// Rows for four buttons with the highest value on top, 16 pixels apart: the value 3 sits at y 16,
// the value 0 at y 64. The captions are given in screen order, from c3 down to c0.
const std::vector<ButtonRow> kFourDescending(const char* c3, const char* c2, const char* c1, const char* c0)
{
    return {{c3, 3, 16}, {c2, 2, 32}, {c1, 1, 48}, {c0, 0, 64}};
}

// The opposite order of kFourDescending: the value 0 is on top at y 16, and y is 16 * (value + 1).
const std::vector<ButtonRow> kFourAscending(const char* c0, const char* c1, const char* c2, const char* c3)
{
    return {{c0, 0, 16}, {c1, 1, 32}, {c2, 2, 48}, {c3, 3, 64}};
}

// The table is built on the first call and shared by the tests that loop over it. Its order
// matters where those frames share one model: TMikrofonAusw and TSense must come before TMultiFunc
// and TZusatz, because the choices they are left with decide what the later two accept.
const std::vector<ChoiceCase>& Cases()
{
    // clang-format off
    static const std::vector<ChoiceCase> cases = {
        {"TTiefpass", Make<TTiefpass>(), QX_PROPERTY(TTiefpass, Grenze), "AnzeigeTiefpass", "Tiefpass", {66, 88}, 4, 60,
         kFourDescending("324Hz", "216Hz", "108Hz", " 40Hz"), 0, 0},
        {"THochpass", Make<THochpass>(), QX_PROPERTY(THochpass, Grenze), "AnzeigeHochpass", "Hochpass", {68, 88}, 4, 60,
         kFourAscending("7200Hz", "6400Hz", "3200Hz", "2500Hz"), 0, 0},
        {"TMikrofonAusw", Make<TMikrofonAusw>(), QX_PROPERTY(TMikrofonAusw, Art), "AnzeigeMikroAusw",
         "Mikrofonauswahl", {138, 88}, 4, 130,
         kFourAscending("Mikro1 oder Mikro2", "Mikro1", "Mikro2", "Mikro1 und Mikro2"), 0, 0},
        {"TElectret",
         [](QWidget* owner) {
             // Make() does not fit here, as this constructor also takes the handler, a size and a
             // caption. The handler is an argument because both microphone channels use this type,
             // one with AnzeigePhantom1 and the other with AnzeigePhantom2.
             return new TElectret(owner, WeicheEvent(&TWeiche::AnzeigePhantom1), 2, 318, 55, 65,
                                  QStringLiteral("Elektret"));
         },
         QX_PROPERTY(TElectret, Wert), "AnzeigePhantom1", "Elektret", {51, 65}, 2, 47,
         {{"10K", 2, 14}, {"680", 1, 30}, {"Aus", 0, 46}}, 0, 0},
        {"TWirkung", Make<TWirkung>(), QX_PROPERTY(TWirkung, Staerke), "AnzeigeAbsWirkung", "Absorberwirkung",
         {144, 88}, 4, 60, kFourDescending("Hoch+", "Hoch", "Mittel", "Niedrig"), 0, 0},
        {"TSense", Make<TSense>(), QX_PROPERTY(TSense, Stufe), "AnzeigeVoxSense", "Schwelle", {65, 88}, 4, 55,
         kFourAscending("Hoch", "Mittel", "Niedrig", "Aus"), 1, 0},
        {"VoxDelayUnit::TDelay", Make<VoxDelayUnit::TDelay>(), QX_PROPERTY(VoxDelayUnit::TDelay, Stufe),
         "AnzeigeVoxDelay", "Haltezeit", {75, 88}, 4, 69, kFourDescending("11000ms", "3300ms", "1100ms", "330ms"), 1,
         0},
        {"TZusatz", Make<TZusatz>(), QX_PROPERTY(TZusatz, Stufe), "AnzeigeZusatz", "Zusatzfunktion", {144, 56}, 4, 138,
         {{"Pilotton 3180Hz", 1, 16}, {"Aus", 0, 32}}, 1, 0},
        {"TMultiFunc", Make<TMultiFunc>(), QX_PROPERTY(TMultiFunc, Stufe), "AnzeigeMultiFunc",
         "Multifunktionseingang", {144, 168}, 4, 138,
         {{"Mikrofonauswahl", 0, 16},
          {"Absorber Aus", 1, 32},
          {"Messton Chirp", 2, 48},
          {"Messton alternierend", 3, 64},
          {"Messton 1000Hz", 4, 80},
          {"Messton 3180/2500Hz", 5, 96},
          {"Signalton", 6, 112}},
         1, 1},
        {"TPegelBereich",
         [](QWidget* owner) {
             // Built by hand for the same reason as TElectret: the handler and the caption are
             // passed in.
             return new TPegelBereich(owner, WeicheEvent(&TWeiche::AnzeigePegelBereich), 2, 324, 84, 81,
                                      QStringLiteral("Bereich"));
         },
         QX_PROPERTY(TPegelBereich, Wert), "AnzeigePegelBereich", "Bereich", {80, 81}, 2, 76,
         {{"7,0..615mV", 0, 14}, {"1,8..150mV", 1, 30}, {"3,0..150mV", 2, 46}, {"0,8..039mV", 3, 62}}, 0, 0},
        {"TAgc", Make<TAgc>(), QX_PROPERTY(TAgc, AgcOut), "AnzeigeAgc", "AGC", {84, 56}, 4, 55,
         {{"Ein", 0, 16}, {"Aus", 1, 32}}, 0, 0},
        {"TNormpegel", Make<TNormpegel>(), QX_PROPERTY(TNormpegel, Power), "AnzeigeNormpegel", "Messtonpegel",
         {84, 88}, 4, 60, kFourAscending("+ 6dBm", "  0dBm", "- 6dBm", "-12dBm"), 0, 0},
        {"TAnhebung", Make<TAnhebung>(), QX_PROPERTY(TAnhebung, Staerke), "AnzeigeGalaAnh", "Anhebung (max.)",
         {94, 88}, 4, 88, kFourDescending("+20dB", "+12dB", "+ 6dB", "  0dB"), 0, 0},
        {"TKopplung", Make<TKopplung>(), QX_PROPERTY(TKopplung, Staerke), "AnzeigeGalaKoppl", "Kopplung", {94, 88}, 4,
         88, kFourDescending("Groß+", "Groß", "Mittel", "Klein"), 0, 0},
        {"GalaDelayUnit::TDelay", Make<GalaDelayUnit::TDelay>(), QX_PROPERTY(GalaDelayUnit::TDelay, Staerke),
         "AnzeigeGalaDelay", "Steuergeschw.", {94, 88}, 4, 88,
         kFourDescending("Schnell+", "Schnell", "Mittel", "Langsam"), 0, 0},
    };
    // clang-format on
    return cases;
}

// A radio button takes clicks only on its indicator and caption, not on the rest of its width.
void Click(QAbstractButton* button)
{
    // Without a position QTest clicks the middle of the widget. In the 138 pixel wide "Aus" of
    // TZusatz that would be x 69, well past the short caption, and the click would check nothing.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

bool Listed(const ChoiceCase& c, int value)
{
    for (const ButtonRow& row : c.buttons) {
        if (row.value == value)
            return true;
    }
    return false;
}

// Uses the base fixture unchanged. There window_ is declared after model_ and so is destroyed
// first, which means frames still on the window go while their model is alive.
class ChoiceFrames : public ControlsTest {};

TEST_F(ChoiceFrames, TablesOfEveryFrame)
{
    for (const ChoiceCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        TChoiceFrame* frame = c.make(&window_);
        EXPECT_EQ(frame->title(), QString::fromUtf8(c.caption));
        EXPECT_EQ(frame->size(), c.size);
        EXPECT_EQ(frame->Buttons().size(), c.buttons.size());
        // A wrong number of buttons is only recorded by the check above and does not end the test,
        // so the loop is bounded by both sizes to stay inside the shorter list.
        for (std::size_t i = 0; i < c.buttons.size() && i < frame->Buttons().size(); ++i) {
            const ButtonRow& row = c.buttons[i];
            TRButton* button = frame->Buttons()[i];
            EXPECT_EQ(button->text(), QString::fromUtf8(row.caption));
            EXPECT_EQ(button->geometry().topLeft(), QPoint(c.buttonLeft, row.top)) << row.caption;
            EXPECT_EQ(button->width(), c.buttonWidth) << row.caption;
            // The lookup by value has to give the very same button object as the position in the
            // list, or a write would check the wrong row.
            EXPECT_EQ(frame->Button(row.value), button) << row.caption;
        }
        EXPECT_EQ(c.get(frame), c.nothingChecked) << "nothing checked yet";
        EXPECT_TRUE(TakeCalls().empty()) << "building raises nothing";
    }
}

// The frames share model_, so what one leaves behind decides what a later one may do. The unlisted
// writes end TMikrofonAusw at 0 ("Mikro1 oder Mikro2") and TSense at 1 ("Mittel"). That is what
// lets TMultiFunc take its value 0 and TZusatz its value 1; a change to either notListed value can
// make those rows fail.
TEST_F(ChoiceFrames, WritingChecksOneButtonAndNotifiesOnlyOnChange)
{
    for (const ChoiceCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        TChoiceFrame* frame = c.make(&window_);
        for (const ButtonRow& row : c.buttons) {
            c.set(frame, row.value);
            EXPECT_EQ(c.get(frame), row.value);
            EXPECT_TRUE(frame->Button(row.value)->isChecked());
            EXPECT_EQ(TakeCalls(), std::vector<std::string>{c.handler}) << row.caption;
            c.set(frame, row.value);
            EXPECT_TRUE(TakeCalls().empty()) << "rewriting " << row.caption;
        }
        // One list of probes serves the whole table, and values that have a button are skipped. So
        // 2 and 3 test TAgc with its two buttons, 3 tests TElectret, and 4 tests the frames with
        // four buttons but not TMultiFunc.
        for (int unlisted : {-1, 2, 3, 4, 7, 9, 255}) {
            if (Listed(c, unlisted))
                continue;
            c.set(frame, unlisted);
            EXPECT_EQ(c.get(frame), c.notListed) << unlisted;
        }
        // An unlisted write may change the choice and so notify: TAgc goes from 1 to 0 at the
        // first one. These calls are dropped so that the next frame's first comparison starts with
        // an empty log.
        TakeCalls();
    }
}

TEST_F(ChoiceFrames, UserClickNotifiesOnceAndNotOnTheCheckedButton)
{
    Activate();
    for (const ChoiceCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Each frame on a model of its own: one frame's click must not lock the next by a rule.
        qxmodel::DeviceModel model;
        model.AllButtons(true);
        // Done before the frame is built, so that the frame is created on a window that already
        // carries the fresh model.
        SetAreaModel(window_, &model);
        TChoiceFrame* frame = c.make(&window_);
        frame->show();
        frame->SetButtonsActive(true);
        TRButton* target = frame->Buttons().back();
        // The bottom button may be locked by a rule on a fresh model; then the one above it is
        // clicked. This needs at least two buttons, which each row of the table has.
        if (!target->isEnabled())
            target = frame->Buttons()[frame->Buttons().size() - 2];
        Click(target);
        EXPECT_TRUE(target->isChecked());
        EXPECT_EQ(TakeCalls(), std::vector<std::string>{c.handler});
        Click(target);
        EXPECT_TRUE(TakeCalls().empty());
        // The order is needed: the model is local to this round, so the frame showing it must be
        // gone first, and the window must be given model_ back before the local one is destroyed.
        delete frame;
        SetAreaModel(window_, &model_);
    }
}

// Switching the buttons off stops the user, not the program: the write still checks the button and
// still calls the handler once.
TEST_F(ChoiceFrames, DisabledButtonsCanBeCheckedByTheProgram)
{
    TTiefpass frame(&window_, 0, 0);
    frame.SetButtonsActive(false);
    EXPECT_FALSE(frame.GetButtonsActive());
    frame.SetGrenze(2);
    EXPECT_EQ(frame.GetGrenze(), 2);
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"AnzeigeTiefpass"});
}

TEST_F(ChoiceFrames, FocusGoesToTheCheckedButtonElseToValueZero)
{
    Activate();
    TTiefpass frame(&window_, 0, 0);
    frame.show();
    frame.SetButtonsActive(true);

    frame.SetFocus();
    EXPECT_EQ(QApplication::focusWidget(), frame.Button(0)) << "nothing checked";

    frame.SetGrenze(2);
    // This is Qt's own setFocus(), not the frame's SetFocus(); both must end on the checked
    // button.
    frame.setFocus(); // what the main window's menu does
    EXPECT_EQ(QApplication::focusWidget(), frame.Button(2));

    frame.SetButtonsActive(false);
    frame.SetFocus();
    EXPECT_FALSE(frame.Button(2)->hasFocus()) << "a disabled button cannot take the focus";
}

TEST_F(ChoiceFrames, HochpassOffersOnlyTheLowerTwoFrequencies)
{
    Activate();
    THochpass frame(&window_, 0, 0);
    frame.show();
    // The value comes in as a report of the device, since a choice of this frequency by the user
    // is not offered. Word 4 carries the high-pass choice, and 0 in it means the button with the
    // value 0.
    static_cast<IDeviceView&>(model_).ShowStatus(4, 0); // "7200Hz" as reported by the device
    // The two upper frequencies must stay disabled in both rounds, while the lower two follow the
    // active state.
    for (bool active : {true, false}) {
        frame.SetButtonsActive(active);
        EXPECT_FALSE(frame.Button(0)->isEnabled());
        EXPECT_FALSE(frame.Button(1)->isEnabled());
        EXPECT_EQ(frame.Button(2)->isEnabled(), active);
        EXPECT_EQ(frame.Button(3)->isEnabled(), active);
    }
    EXPECT_EQ(frame.GetGrenze(), 0) << "shown although it cannot be chosen";

    frame.SetButtonsActive(true);
    TakeCalls();
    // The button is disabled, so this click must change nothing. The log is read only after the
    // second click and must hold one entry for the two.
    Click(frame.Button(1));
    EXPECT_EQ(frame.GetGrenze(), 0);
    Click(frame.Button(3));
    EXPECT_EQ(frame.GetGrenze(), 3);
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"AnzeigeHochpass"});
}

TEST_F(ChoiceFrames, ZusatzIsLockedToAusWhileTheVoxIsOff)
{
    auto* area = new TAbsorberbereich(&window_, 5, 5);
    TZusatz* zusatz = area->Zusatz;
    zusatz->SetStufe(1);
    // Forgets the word asked for by switching the pilot tone on, so that the check further down
    // sees just what the threshold change sends.
    model_.TakeRequestedWords();
    TakeCalls();

    area->Vox->Sense->SetStufe(3);
    EXPECT_FALSE(zusatz->Button(0)->isEnabled());
    EXPECT_FALSE(zusatz->Button(1)->isEnabled());
    EXPECT_EQ(zusatz->GetStufe(), 0);
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"AnzeigeVoxSense"}) << "the threshold's handler alone";
    // The additional function is in word 1 and the threshold in word 2. One change of the
    // threshold asks for both, in this order, because the pilot tone may not stay on without the
    // VOX.
    EXPECT_EQ(model_.TakeRequestedWords(), (std::vector<int>{1, 2})) << "the pilot tone goes off first";

    zusatz->SetStufe(1);
    EXPECT_EQ(zusatz->GetStufe(), 0) << "refused while the VOX is off";
    EXPECT_TRUE(TakeCalls().empty());

    // Switching the VOX on again unlocks the buttons but does not bring back the earlier choice.
    area->Vox->Sense->SetStufe(1);
    EXPECT_TRUE(zusatz->Button(0)->isEnabled());
    EXPECT_TRUE(zusatz->Button(1)->isEnabled());
    EXPECT_EQ(zusatz->GetStufe(), 0) << "off until chosen again";
}

// The microphone selection and the multifunction frame are in different areas and meet only in the
// shared model, so both areas are built here. Value 1 of the selection is "Mikro1", value 0 is
// "Mikro1 oder Mikro2".
TEST_F(ChoiceFrames, MultiFuncOffersMikrofonauswahlOnlyWithBothMicrophones)
{
    auto* input = new TEingangsbereich(&window_, 5, 5);
    auto* absorber = new TAbsorberbereich(&window_, 200, 5);
    TMultiFunc* mf = absorber->MultiFunc;
    TRButton* mikrofonauswahl = mf->Button(0);

    input->MikrofonAusw->SetArt(1);
    EXPECT_FALSE(mikrofonauswahl->isEnabled());
    for (int value = 1; value <= 6; ++value)
        EXPECT_TRUE(mf->Button(value)->isEnabled()) << value;
    EXPECT_TRUE(mf->MFAusEin->isEnabled());

    mf->SetMFInp(true);
    // Activating the buttons must not lift the rule: "Mikrofonauswahl" stays locked while a single
    // microphone is selected. The call also resets the simulated input, although the frame was
    // active before.
    mf->SetButtonsActive(true);
    EXPECT_FALSE(mikrofonauswahl->isEnabled());
    EXPECT_FALSE(mf->GetMFInp()) << "every write resets the simulated input";

    input->MikrofonAusw->SetArt(0);
    EXPECT_TRUE(mikrofonauswahl->isEnabled());

    // Being inactive wins over the rule, which at this point would allow the choice.
    mf->SetButtonsActive(false);
    EXPECT_FALSE(mikrofonauswahl->isEnabled());
    EXPECT_FALSE(mf->MFAusEin->isEnabled());

    mf->SetButtonsActive(true);
    mf->SetMFInp(true);
    model_.AllButtons(false);
    EXPECT_FALSE(mf->Button(3)->isEnabled()) << "the model's state of use reaches every button";
    EXPECT_FALSE(mf->MFAusEin->isEnabled());
    EXPECT_FALSE(mf->GetMFInp());
}

// The frames and sliders are views of the model: what it shows (a read of the device or a set)
// checks, moves and enables them, and never reaches the dispatcher.
TEST_F(ChoiceFrames, WhatTheModelShowsReachesTheControlsAndNoHandler)
{
    auto* input = new TEingangsbereich(&window_, 5, 5);
    TSchiebeRegler& mikro2 = *input->ReglerMikro2->SchiebeRegler;
    TakeCalls();
    IDeviceView& device = model_;

    // The choices are two-bit fields of word 0: 0x86 >> 6 is 2 for electret 2, (0x86 >> 4) & 3 is
    // 0 for electret 1, and (0x86 >> 2) & 3 is 1 for the microphone selection.
    device.ShowStatus(0, 0x86); // "Mikro1", electret 1 "Aus", electret 2 "10K"
    device.ShowWiper(2, 33);
    EXPECT_EQ(input->MikrofonAusw->GetArt(), 1);
    EXPECT_EQ(input->ReglerMikro1->Electret->GetWert(), 0);
    EXPECT_EQ(input->ReglerMikro2->Electret->GetWert(), 2);
    EXPECT_EQ(mikro2.GetEinstellWert(), 33);
    EXPECT_EQ(mikro2.Level->Text(), QStringLiteral("33"));
    for (TRButton* button : input->HochPass->Buttons())
        EXPECT_FALSE(button->isChecked()) << "word 4 not reported yet";

    device.AllButtons(false);
    EXPECT_FALSE(input->MikrofonAusw->GetButtonsActive());
    EXPECT_FALSE(mikro2.GetReglerActive());
    device.AllButtons(true);
    EXPECT_TRUE(input->ReglerMikro2->Electret->GetButtonsActive());
    EXPECT_TRUE(mikro2.isEnabled());
    EXPECT_TRUE(TakeCalls().empty());

    // The other direction: a click goes to the model as a request and calls the handler once,
    // while the values shown above called none.
    QTest::mouseClick(input->ReglerMikro2->Electret->Button(1), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_EQ(model_.Value(qxmodel::ParameterId::Elektret2), 1) << "a click is a request";
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"AnzeigePhantom2"});
}

TEST_F(ChoiceFrames, MFAusEinTogglesTheSimulatedInputAndSendsNothing)
{
    Activate();
    TMultiFunc mf(&window_, 0, 0);
    mf.show();
    mf.SetButtonsActive(true);
    // The height is compared with itself, so only the position and the width are fixed by this
    // check.
    EXPECT_EQ(mf.MFAusEin->geometry(), QRect(4, 138, 135, mf.MFAusEin->height()));
    EXPECT_EQ(mf.MFAusEin->text(), QStringLiteral("MF-Eing. Offen (F5)"));

    QTest::mouseClick(mf.MFAusEin, Qt::LeftButton);
    EXPECT_TRUE(mf.GetMFInp());
    EXPECT_EQ(mf.MFAusEin->text(), QStringLiteral("MF-Eing. Geschlossen(F5)"));

    // The menu command writes the property instead of clicking the button; the caption has to
    // follow either way.
    mf.SetMFInp(!mf.GetMFInp()); // the F5 menu command
    EXPECT_EQ(mf.MFAusEin->text(), QStringLiteral("MF-Eing. Offen (F5)"));
    EXPECT_TRUE(TakeCalls().empty());
}

} // namespace
