// The four areas as the main window places them: geometry, focus targets and a rendering.
#include "ControlsFixture.h"

#include "params/AGCUnit.h"
#include "params/AbsorberStatusUnit.h"
#include "params/AbsorberbereichUnit.h"
#include "params/AbsorberwirkungUnit.h"
#include "params/AusgangsbereichUnit.h"
#include "params/DisplayUnit.h"
#include "params/EingangsbereichUnit.h"
#include "params/EingangspegelUnit.h"
#include "params/ElectretUnit.h"
#include "params/GalaAnhebungUnit.h"
#include "params/GalaBereichUnit.h"
#include "params/GalaDelayUnit.h"
#include "params/GalaKopplungUnit.h"
#include "params/GalaProzentUnit.h"
#include "params/HochpassUnit.h"
#include "params/LabelUnit.h"
#include "params/MikroAuswahlUnit.h"
#include "params/MultiFuncUnit.h"
#include "params/NormpegelUnit.h"
#include "params/PegelBereichUnit.h"
#include "params/RadioButtonUnit.h"
#include "params/ReglerInputUnit.h"
#include "params/ReglerOutputUnit.h"
#include "params/SchiebereglerUnit.h"
#include "params/TiefpassUnit.h"
#include "params/VoxDelayUnit.h"
#include "params/VoxSenseUnit.h"
#include "params/VoxStatusUnit.h"
#include "params/VoxUnit.h"
#include "params/ZusatzFunktionUnit.h"
#include "platform/MaskEdit.h"

#include <QDir>
#include <QFontMetrics>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>

namespace {

// Builds the four areas in frames of their own inside window_. The tests reach controls through
// the area pointers, or search the whole window by type or object name, so any control added to an
// area is covered by the searches as well.
class PanelGroups : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        window_.resize(910, 640);
        // The main window's plain panels and the areas inside them, in its order.
        Eingangsbereich = input_ = new TEingangsbereich(Panel(272, 160, 610), 5, 5);
        // Each area is stored twice: in a member for the tests, and under a name not declared in
        // this class. The last two arguments are the position within the panel.
        Absorberbereich = absorber_ = new TAbsorberbereich(Panel(454, 166, 610), 5, 5);
        Ausgangsbereich = output_ = new TAusgangsbereich(Panel(642, 106, 610), 5, 5);
        GALAbereich = gala_ = new TGALAbereich(Panel(770, 116, 325), 5, 5);
        // Drops the calls recorded while the areas were built, so a test starts with an empty
        // record.
        TakeCalls();
    }

    QWidget* Panel(int left, int width, int height)
    {
        // As a child of window_ the frame is deleted with it, and so is whatever is placed inside.
        // The top is fixed at 5 for all four panels.
        auto* panel = new QFrame(&window_);
        panel->setGeometry(left, 5, width, height);
        return panel;
    }

    // Every control enabled and showing a value, the longest captions chosen.
    void FillEverything()
    {
        // The numbers chosen from here on reappear as Button(n) in the focus test: SetGrenze(2) on
        // HochPass makes Button(2) the expected target there. Change both together.
        input_->MikrofonAusw->SetArt(0);
        input_->TiefPass->SetGrenze(0);
        input_->HochPass->SetGrenze(2);
        absorber_->Wirkung->SetStaerke(3);
        absorber_->Vox->Sense->SetStufe(1);
        absorber_->Vox->Delay->SetStufe(3);
        absorber_->Zusatz->SetStufe(1);
        absorber_->MultiFunc->SetStufe(5);
        output_->ReglerOutput->PegelBereich->SetWert(0);
        output_->Agc->SetAgcOut(1);
        output_->Normpegel->SetPower(1);
        gala_->Anhebung->SetStaerke(1);
        gala_->Kopplung->SetStaerke(3);
        gala_->Delay->SetStaerke(3);
        // Both input channels get the same choice, so the focus test expects Button(2) in each.
        for (TReglerIn* channel : {input_->ReglerMikro1, input_->ReglerMikro2})
            channel->Electret->SetWert(2);
        // The search is recursive, so it also finds frames nested in a group, such as Sense and
        // Delay inside Vox.
        for (TChoiceFrame* frame : window_.findChildren<TChoiceFrame*>())
            frame->SetButtonsActive(true);
        // Each slider gets a value of its own, 20 lower than the one before: 50, 30, 10. A fourth
        // slider would get -10, below the scale.
        int wert = 50;
        for (TSchiebeRegler* slider : window_.findChildren<TSchiebeRegler*>()) {
            // Needed besides the value: writing a value shows the thumb but does not enable a
            // disabled slider.
            slider->SetReglerActive(true);
            slider->SetEinstellWert(wert);
            wert -= 20;
        }
        absorber_->MultiFunc->SetMFInp(true);

        input_->Pegel->SetWert(400);
        input_->Pegel->SetInfoActive(true);
        gala_->Prozent->SetWert(99);
        gala_->Prozent->SetInfoActive(true);
        absorber_->Vox->Status->SetWert(QStringLiteral("Ein"));
        absorber_->Vox->Status->SetWert1(QStringLiteral("Vokal Ein"));
        absorber_->Vox->Status->SetInfoActive(true);
        absorber_->Status->ProgrammversionNr->SetTextUser(QStringLiteral("255"));
        absorber_->Status->ModulversionNr->SetTextUser(QStringLiteral("255"));
        absorber_->Status->SerienNr1->SetTextUser(QStringLiteral("16383"));
        absorber_->Status->SetInfoActive1(true);
    }

    // Set anew in SetUp for each test. The areas belong to their panels, so nothing is deleted
    // through these pointers.
    TEingangsbereich* input_ = nullptr;
    TAbsorberbereich* absorber_ = nullptr;
    TAusgangsbereich* output_ = nullptr;
    TGALAbereich* gala_ = nullptr;
};

TEST_F(PanelGroups, GeometryWithinTheAreas)
{
    // Pairs a widget with its expected place. Since the rectangle is relative to the parent,
    // moving a group changes its own row and leaves the rows of its children as they are.
    struct Case {
        const QWidget* widget;
        QRect rect; // within its parent
    };
    const Case cases[] = {
        {input_, {5, 5, 150, 600}},
        {absorber_, {5, 5, 156, 600}},
        {output_, {5, 5, 96, 600}},
        {gala_, {5, 5, 106, 315}},
        {input_->ReglerMikro1, {6, 33, 55, 385}},
        {input_->ReglerMikro2, {88, 33, 55, 385}},
        {input_->ReglerMikro1->SchiebeRegler, {4, 19, 46, 283}},
        {input_->ReglerMikro1->SchiebeRegler->Level, {4, 302, 46, 14}},
        {input_->ReglerMikro1->Electret, {2, 318, 51, 65}},
        {input_->MikrofonAusw, {6, 419, 138, 88}},
        {input_->TiefPass, {6, 507, 66, 88}},
        {input_->HochPass, {75, 507, 68, 88}},
        {absorber_->Wirkung, {6, 32, 144, 88}},
        {absorber_->Vox, {6, 130, 144, 125}},
        {absorber_->Vox->Sense, {2, 35, 65, 88}},
        {absorber_->Vox->Delay, {67, 35, 75, 88}},
        {absorber_->Zusatz, {6, 265, 144, 56}},
        {absorber_->MultiFunc, {6, 330, 144, 168}},
        {output_->ReglerOutput, {6, 32, 84, 408}},
        {output_->ReglerOutput->SchiebeRegler, {4, 19, 75, 284}},
        {output_->ReglerOutput->SchiebeRegler->Level, {4, 303, 75, 14}},
        {output_->ReglerOutput->PegelBereich, {2, 324, 80, 81}},
        {output_->Agc, {6, 445, 84, 56}},
        {output_->Normpegel, {6, 507, 84, 88}},
        {gala_->Anhebung, {6, 32, 94, 88}},
        {gala_->Kopplung, {6, 125, 94, 88}},
        {gala_->Delay, {6, 220, 94, 88}},
    };
    // The object name in the message tells which row failed, as the loop uses one expectation for
    // all.
    for (const Case& c : cases)
        EXPECT_EQ(c.widget->geometry(), c.rect) << c.widget->objectName().toStdString();

    // The input bar sits between the two channels.
    const QRect bar = input_->Pegel->Display->geometry();
    // right() is the last column inside the widget: 6 + 55 - 1 = 60 for the first channel. The bar
    // may therefore share that column but not reach further left, and on the other side it must
    // end before 88.
    EXPECT_LE(input_->ReglerMikro1->geometry().right(), bar.left());
    EXPECT_LT(bar.right(), input_->ReglerMikro2->geometry().left());
    // The output level frame ends above the AGC frame.
    EXPECT_EQ(output_->ReglerOutput->geometry().bottom() + 1, 440);
    // The level frame's last row is 32 + 408 - 1 = 439, and the AGC frame starts at 445.
    EXPECT_LT(output_->ReglerOutput->geometry().bottom(), output_->Agc->geometry().top());
    // The GALA percentage, created last, lies above the choice frames.
    EXPECT_EQ(gala_->Prozent->y(), 15);
    // The percentage starts at 15 and must end above row 32, where the first choice frame begins.
    EXPECT_LT(gala_->Prozent->geometry().bottom(), gala_->Anhebung->geometry().top());
}

TEST_F(PanelGroups, EveryFocusTargetOfTheMenuLandsOnItsControl)
{
    // Focus is asked of the application below, and QApplication reports a focus widget only while
    // a window of its own is active.
    Activate();
    // Disabled widgets do not take focus, and a choice frame is expected to pass it to its chosen
    // button, so everything must be enabled and chosen first.
    FillEverything();
    struct Case {
        // The dotted text is one complete object name, not a path through the widget tree.
        const char* name;
        QWidget* focus; // where the focus must end
    };
    // Sliders and fields keep the focus themselves, while a choice frame's row names the button
    // that must receive it in the frame's place.
    const Case cases[] = {
        {"ReglerMikro1.SchiebeRegler", input_->ReglerMikro1->SchiebeRegler},
        {"ReglerMikro1.Level", input_->ReglerMikro1->SchiebeRegler->Level},
        {"ReglerMikro1.Electret", input_->ReglerMikro1->Electret->Button(2)},
        {"ReglerMikro2.SchiebeRegler", input_->ReglerMikro2->SchiebeRegler},
        {"ReglerMikro2.Level", input_->ReglerMikro2->SchiebeRegler->Level},
        {"ReglerMikro2.Electret", input_->ReglerMikro2->Electret->Button(2)},
        {"MikrofonAusw", input_->MikrofonAusw->Button(0)},
        {"TiefPass", input_->TiefPass->Button(0)},
        {"HochPass", input_->HochPass->Button(2)},
        {"Wirkung", absorber_->Wirkung->Button(3)},
        {"Vox.Sense", absorber_->Vox->Sense->Button(1)},
        {"Vox.Delay", absorber_->Vox->Delay->Button(3)},
        {"Zusatz", absorber_->Zusatz->Button(1)},
        {"MultiFunc", absorber_->MultiFunc->Button(5)},
        {"ReglerOutput.SchiebeRegler", output_->ReglerOutput->SchiebeRegler},
        {"ReglerOutput.Level", output_->ReglerOutput->SchiebeRegler->Level},
        {"ReglerOutput.PegelBereich", output_->ReglerOutput->PegelBereich->Button(0)},
        {"Agc", output_->Agc->Button(1)},
        {"Normpegel", output_->Normpegel->Button(1)},
        {"Anhebung", gala_->Anhebung->Button(1)},
        {"Kopplung", gala_->Kopplung->Button(3)},
        {"GALAbereich.Delay", gala_->Delay->Button(3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All matches are collected because findChild would return one of several without notice.
        // A name that is missing or used twice stops the test here, before front() is used.
        const QList<QWidget*> found = window_.findChildren<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_EQ(found.size(), 1);
        found.front()->setFocus(Qt::ShortcutFocusReason);
        EXPECT_EQ(QApplication::focusWidget(), c.focus);
    }
}

TEST_F(PanelGroups, NoCaptionIsClipped)
{
    Activate();
    FillEverything();
    // The base class covers radio and push buttons in one pass; the style is asked differently for
    // each below.
    for (const QAbstractButton* button : window_.findChildren<QAbstractButton*>()) {
        SCOPED_TRACE(button->text().toStdString());
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const bool radio = qobject_cast<const QRadioButton*>(button) != nullptr;
        // The style says how much room is left for the text once the indicator or the button's
        // border is taken off, so the check follows the style in use and not a fixed margin.
        const QRect label = button->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents, &option, button);
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), label.width());
        // Height is compared with the whole button, not with the contents rectangle used for the
        // width.
        EXPECT_LE(button->fontMetrics().height(), button->height());
    }
    // A title is given the frame's full width less its starting offset: a frame 66 pixels wide has
    // room for 57 pixels of text.
    for (const QGroupBox* frame : window_.findChildren<QGroupBox*>()) {
        SCOPED_TRACE(frame->title().toStdString());
        // The caption's text starts 9 pixels in.
        EXPECT_LE(9 + frame->fontMetrics().horizontalAdvance(frame->title()), frame->width());
    }
    for (const qx::TMaskEdit* level : window_.findChildren<qx::TMaskEdit*>()) {
        SCOPED_TRACE(level->objectName().toStdString());
        // Measures the digits' drawn shape, not the line height, which includes space for
        // descenders that digits do not need. In a field 14 pixels high they may be up to 10 high.
        const QRect digits = level->fontMetrics().tightBoundingRect(QStringLiteral("0123456789"));
        EXPECT_LE(digits.height() + 4, level->height()) << "digits within the two-pixel frame";
        // 63 is the highest value on the scale, so two digits are the longest text to fit. A field
        // 46 pixels wide leaves 38 for them.
        EXPECT_LE(level->fontMetrics().horizontalAdvance(QStringLiteral("63")) + 8, level->width());
    }

    // For the eye: the areas as the main window shows them.
    window_.grab().save(QDir::temp().filePath(QStringLiteral("qx-areas.png")));
}

} // namespace
