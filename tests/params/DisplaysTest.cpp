// The level and status displays: bar arithmetic, label styles, showing and hiding.
#include "params/AbsorberStatusUnit.h"
#include "params/BalkenUnit.h"
#include "params/DisplayUnit.h"
#include "params/EingangspegelUnit.h"
#include "params/FrameStyle.h"
#include "params/GalaProzentUnit.h"
#include "params/LabelUnit.h"
#include "params/VoxStatusUnit.h"
#include "platform/ControlStyle.h"

#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPixmap>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Reads the active group by name, so the answer is the same for a disabled label or a window that
// is not active.
QColor TextColour(const QWidget* widget)
{
    return widget->palette().color(QPalette::Active, QPalette::WindowText);
}

QColor FillColour(const QWidget* widget)
{
    return widget->palette().color(QPalette::Window);
}

// The look of a live value as opposed to a caption: bold and purple. SetTextUser() gives it,
// SetText() takes it away again.
void ExpectValueStyle(const TUserLabel* label, const QString& text)
{
    EXPECT_EQ(label->text(), text);
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(TextColour(label), qx::kValuePurple);
}

// Searches the whole tree below the host for an exact text and returns the first match. A missing
// caption is recorded as a failure and gives null, so a caller that goes on to use the result
// should check it with ASSERT_NE first.
QLabel* Caption(QWidget* host, const QString& text)
{
    for (QLabel* label : host->findChildren<QLabel*>()) {
        if (label->text() == text)
            return label;
    }
    ADD_FAILURE() << "no caption " << text.toStdString();
    return nullptr;
}

// The bar display exactly as the input area has it.
class DisplayTest : public testing::Test {
protected:
    QWidget host;
    // A child of host, which deletes it; host must be declared first because this initialiser
    // already uses it.
    TDisplay* display = new TDisplay(&host, 66, 37, 16, 435);
};

// The height passed in is 435, but the display ends up 381 high. Its white panel is inset by 2
// pixels on each side, which leaves 12 by 377. The boundaries at 80 and 184 divide the 377 rows
// into 80 green, 104 yellow and 193 red.
TEST_F(DisplayTest, InputDisplayGeometryBoundariesAndColours)
{
    EXPECT_EQ(display->geometry(), QRect(66, 37, 16, 381));
    EXPECT_EQ(display->Panel->geometry(), QRect(2, 2, 12, 377));
    EXPECT_EQ(FillColour(display->Panel), QColor(Qt::white));
    EXPECT_EQ(display->GrenzeGreenYellow, 80);
    EXPECT_EQ(display->GrenzeYellowRed, 184);

    EXPECT_EQ(FillColour(display->DsplGreen), QColor(0, 255, 0));
    EXPECT_EQ(FillColour(display->DsplYellow), QColor(255, 192, 0));
    EXPECT_EQ(FillColour(display->DsplRed), QColor(255, 0, 0));
    for (const TBalken* bar : {display->DsplGreen, display->DsplYellow, display->DsplRed})
        EXPECT_FALSE(bar->isVisibleTo(display)) << "no bar before the first level";
}

TEST_F(DisplayTest, LevelsFillGreenThenYellowThenRed)
{
    struct Case {
        int level, green, yellow, red;
    };
    // The expected heights follow level * 377 / 1057, rounded and limited to 0..377. Level 514
    // gives 183 rows, so 80 green and 103 yellow; 515 gives 184 and just fills the yellow; 700
    // gives 250, which leaves 66 for red. The pairs 222/223 and 514/515 lie on either side of a
    // boundary. One display takes the whole list in turn, so the step from 100000 down to 223 also
    // checks that the bars shrink again.
    const Case cases[] = {
        {0, 0, 0, 0},       {-40, 0, 0, 0},         {222, 79, 0, 0},      {223, 80, 0, 0},
        {514, 80, 103, 0},  {515, 80, 104, 0},      {1057, 80, 104, 193}, {1100, 80, 104, 193},
        {700, 80, 104, 66}, {100000, 80, 104, 193}, {223, 80, 0, 0},      {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        display->SetBalken(c.level);
        EXPECT_EQ(display->DsplGreen->Geth(), c.green);
        EXPECT_EQ(display->DsplYellow->Geth(), c.yellow);
        EXPECT_EQ(display->DsplRed->Geth(), c.red);
        // Each bar stands on its own floor: the white area's bottom, then each boundary.
        EXPECT_EQ(display->DsplGreen->BarRect(), QRect(0, 377 - c.green, 12, c.green));
        EXPECT_EQ(display->DsplYellow->BarRect(), QRect(0, 377 - 80 - c.yellow, 12, c.yellow));
        EXPECT_EQ(display->DsplRed->BarRect(), QRect(0, 377 - 184 - c.red, 12, c.red));
        // The host is never shown, so isVisible() would be false throughout; isVisibleTo() asks
        // only about the display itself. After the first level a bar counts as visible even with
        // the height 0.
        for (const TBalken* bar : {display->DsplGreen, display->DsplYellow, display->DsplRed})
            EXPECT_TRUE(bar->isVisibleTo(display));
        // What shows: the colours from the bottom up to the level, white above it.
        const QImage seen = display->Panel->grab().toImage();
        // The number of coloured rows, counted from the bottom. With 80 of them the topmost
        // coloured row is 297 and the white begins at 296; column 6 is near the middle of the 12
        // pixel width. The two conditions keep the probes inside the picture, since an empty bar
        // would ask for row 377 and a full one for row -1.
        const int filled = c.green + c.yellow + c.red;
        if (filled > 0) {
            EXPECT_NE(seen.pixelColor(6, 377 - filled), QColor(Qt::white));
        }
        if (filled < 377) {
            EXPECT_EQ(seen.pixelColor(6, 376 - filled), QColor(Qt::white));
        }
    }
}

// The value is limited to 0..height, and the bar's top is top + height - value. For top 10, height
// 50 and value 20 that is 40; for -3 the height is 0 and the top 60; for 80 the full 50 rows are
// used. A top above the host is raised to 0 while the height is kept: top -10 with height and
// value 30 would give -10, and 0 is expected.
TEST(BalkenTest, HeightIsClampedAndBottomStaysPut)
{
    struct Case {
        int top, height, value, expectedHeight, expectedTop;
    };
    const Case cases[] = {
        {10, 50, 20, 20, 40}, {10, 50, -3, 0, 60}, {10, 50, 80, 50, 10},
        {10, 50, 50, 50, 10}, {-10, 30, 5, 5, 15}, {-10, 30, 30, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.top << "/" << c.height << " <- " << c.value);
        QWidget host;
        host.resize(20, 80);
        // The host gets a white background so that rows without a bar have a known colour in the
        // picture.
        QPalette white = host.palette();
        white.setColor(QPalette::Window, Qt::white);
        host.setPalette(white);
        TBalken bar(&host, 3, c.top, 8, c.height, Qt::red);
        EXPECT_FALSE(bar.isVisibleTo(&host));
        bar.Seth(c.value);
        EXPECT_EQ(bar.Geth(), c.expectedHeight);
        EXPECT_EQ(bar.BarRect(), QRect(3, c.expectedTop, 8, c.expectedHeight));
        EXPECT_TRUE(bar.isVisibleTo(&host));
        // Red exactly on the bar's rows, the host's white above them.
        const QImage seen = host.grab().toImage();
        // Starts at row 0 at the earliest, because the picture has no rows for a bar that was
        // placed above the host. Column 5 lies within the bar, which covers the columns 3 to 10.
        for (int y = std::max(c.top, 0); y < bar.geometry().bottom(); ++y) {
            const bool onBar = y >= c.expectedTop && y < c.expectedTop + c.expectedHeight;
            EXPECT_EQ(seen.pixelColor(5, y), onBar ? QColor(Qt::red) : QColor(Qt::white)) << "row " << y;
        }
    }
}

TEST(UserLabelTest, TextIsPlainBlackAndTextUserBoldPurpleAndBothFitTheirText)
{
    QWidget host;
    TUserLabel label(&host, 4, 7);

    label.SetTextUser(QStringLiteral("1234567"));
    ExpectValueStyle(&label, QStringLiteral("1234567"));
    EXPECT_GE(label.width(), QFontMetrics(label.font()).horizontalAdvance(label.text()));

    // The same label goes from value to caption, so this call must undo the bold font and the
    // purple as well as set the text.
    label.SetText(QStringLiteral("Programmversion:"));
    EXPECT_EQ(label.text(), QStringLiteral("Programmversion:"));
    EXPECT_FALSE(label.font().bold());
    EXPECT_EQ(TextColour(&label), qx::kTextBlack);
    EXPECT_GE(label.width(), QFontMetrics(label.font()).horizontalAdvance(label.text()));
    // The size follows the text, but the upper left corner must stay where the label was placed.
    EXPECT_EQ(label.pos(), QPoint(4, 7));
}

// A live value comes back to texts it showed before; a font or colour given to the label
// meanwhile must still count, for its style and for the size its text needs.
TEST(UserLabelTest, ARepeatedValueFollowsAFontOrColourChangedMeanwhile)
{
    QWidget host;
    TUserLabel label(&host, 4, 7);
    label.SetTextUser(QStringLiteral("1057"));
    // Another text in between makes the later "1057" a return to an earlier value. Anything
    // remembered for it from the first time would now be out of date.
    label.SetTextUser(QStringLiteral("7"));

    // The labels' font is sized in pixels.
    QFont large = label.font();
    // QFontInfo gives the size really used, whereas QFont::pixelSize() returns -1 for a font set
    // in points. Three times the size makes a width kept from the old font clearly too small.
    large.setPixelSize(QFontInfo(large).pixelSize() * 3);
    label.setFont(large);
    QPalette red = label.palette();
    red.setColor(QPalette::WindowText, Qt::red);
    label.setPalette(red);
    label.SetTextUser(QStringLiteral("1057"));

    // The font size given from outside survives, but the red does not: writing a value sets the
    // purple again.
    ExpectValueStyle(&label, QStringLiteral("1057"));
    EXPECT_EQ(QFontInfo(label.font()).pixelSize(), QFontInfo(large).pixelSize());
    EXPECT_GE(label.width(), QFontMetrics(large).horizontalAdvance(QStringLiteral("1057")));

    label.SetTextUser(QStringLiteral("7"));
    // The label must shrink again for the short text; keeping the width of "1057" would pass a
    // check for a minimum width alone.
    EXPECT_LT(label.width(), QFontMetrics(large).horizontalAdvance(QStringLiteral("1057")));
}

// A live number skips QLabel's text layout for its size and its painting; it must still take
// the size and the pixels QLabel gives the same text in the same font and colours, whatever
// number came before.
TEST(UserLabelTest, ALiveNumberLooksExactlyAsTheLabelWouldDrawIt)
{
    QWidget host;
    TUserLabel caption(&host, 0, 0);
    caption.SetText(QStringLiteral("Pegel(mV):"));
    TUserLabel number(&host, 65, 0);
    // Makes the label a live number belonging to the caption. The texts below include -12, -3 and
    // 65535, so the match with QLabel must also hold outside the two numbers passed here.
    number.CaptionedBy(&caption, 0, 1057);
    const char* const previous[] = {"1057", "7", "1111", "-12", "65535", "0"};
    const char* const shown[] = {"0", "7", "47", "888", "1057", "-3", "65535", "99"};
    // Each shown text follows each previous one, 48 pairs in all. They cover growing and shrinking
    // texts and a few repeats, such as "7" after "7", so that remains of the earlier number would
    // be seen.
    for (const char* before : previous) {
        for (const char* text : shown) {
            number.SetTextUser(QString::fromLatin1(before));
            number.SetTextUser(QString::fromLatin1(text));
            // The reference: an ordinary label that takes over the number's font and colours after
            // the number has set them. It is in no layout, so adjustSize() has to give it its
            // natural size before the comparison.
            QLabel plain(&host);
            plain.setFont(number.font());
            plain.setPalette(number.palette());
            plain.setText(QString::fromLatin1(text));
            plain.adjustSize();
            SCOPED_TRACE(std::string(before) + " then " + text);
            EXPECT_EQ(number.size(), plain.size());
            EXPECT_EQ(number.grab().toImage(), plain.grab().toImage());
        }
    }
}

// A live number on an area fills its background with the area's colour, so that Qt repaints
// the number alone; the area must look exactly as with a transparent label. Under a style
// sheet the area's background is the sheet's, and the number stays transparent.
TEST(UserLabelTest, ALiveNumberOnAnAreaIsOpaqueAndTheAreaLooksTheSame)
{
    QGroupBox area;
    StyleAreaFrame(&area, QStringLiteral("Eingang"), 0, 0, 200, 80);
    TUserLabel caption(&area, 5, 20);
    caption.SetText(QStringLiteral("Pegel(mV):"));
    TUserLabel number(&area, 70, 20);
    number.CaptionedBy(&caption, 0, 1057);
    number.SetTextUser(QStringLiteral("47"));
    // Ends the test if the number is not opaque, as the comparison below would then set two
    // transparent pictures against each other and prove nothing.
    ASSERT_TRUE(number.autoFillBackground());
    const QImage opaque = area.grab().toImage();
    // With the fill switched off the area's own background shows through. Equal pictures mean that
    // the fill has exactly the area's colour.
    number.setAutoFillBackground(false);
    EXPECT_EQ(area.grab().toImage(), opaque);

    area.setStyleSheet(QStringLiteral("QGroupBox { background: #203040; }"));
    number.SetTextUser(QStringLiteral("48"));
    EXPECT_FALSE(number.autoFillBackground());
}

TEST(UserLabelTest, KeepsItsOwnColoursAndFontInsideABlueBoldFrame)
{
    QGroupBox frame;
    // Set before the labels are made, while the colour is set after their texts. Qt passes a
    // parent's font and palette on to its children where they have none of their own, so both
    // orders are checked.
    frame.setFont(qx::CaptionFont(true));
    TUserLabel caption(&frame, 5, 15);
    TUserLabel value(&frame, 95, 15);
    caption.SetText(QStringLiteral("Seriennummer:"));
    value.SetTextUser(QStringLiteral("4711"));
    qx::SetTextColour(&frame, qx::kCaptionBlue);

    EXPECT_EQ(TextColour(&caption), qx::kTextBlack);
    EXPECT_FALSE(caption.font().bold());
    ExpectValueStyle(&value, QStringLiteral("4711"));
}

TEST(DeviceInformationTest, BlueFrameWithBlackCaptionsAndPurpleValues)
{
    QWidget host;
    AbsorberStatusUnit::TStatus status(&host, 6, 507);
    status.SerienNr1->SetTextUser(QStringLiteral("123456"));

    EXPECT_EQ(status.geometry(), QRect(6, 507, 144, 88));
    EXPECT_EQ(status.title(), QStringLiteral("Geräteinformationen"));
    EXPECT_EQ(TextColour(&status), qx::kCaptionBlue);
    EXPECT_FALSE(status.font().bold());
    // The captions are not members of the display, so they are looked up by their text; the values
    // are reached directly.
    const std::pair<QString, const TUserLabel*> rows[] = {
        {QStringLiteral("Programmversion:"), status.ProgrammversionNr},
        {QStringLiteral("Modulversion:"), status.ModulversionNr},
        {QStringLiteral("Seriennummer:"), status.SerienNr1},
    };
    // The rows are 15 pixels apart, at y 15, 30 and 45, with the caption at x 5 and its value at x
    // 95 of the same row.
    int top = 15;
    for (const auto& [text, value] : rows) {
        const QLabel* caption = Caption(&status, text);
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(TextColour(caption), qx::kTextBlack) << text.toStdString();
        // Relative to the frame's corner, as if the frame had no caption row of its own.
        EXPECT_EQ(caption->pos(), QPoint(5, top));
        EXPECT_EQ(value->pos(), QPoint(95, top));
        top += 15;
    }
    ExpectValueStyle(status.SerienNr1, QStringLiteral("123456"));
}

// One call of SetWert() feeds both the number and the bar. The number stands 65 pixels to the
// right of the position passed in, here 8 + 65 = 73, while the bar has a fixed place.
TEST(EingangspegelTest, WertShowsTheNumberAndTheBar)
{
    QWidget host;
    TEingangspegel pegel(&host, 8, 16);
    EXPECT_EQ(pegel.Label1->text(), QStringLiteral("Pegel(mV):"));
    EXPECT_EQ(pegel.PegelNumAkt->pos(), QPoint(73, 16));
    // Placed between the input area's two microphone channels, whatever the label position.
    EXPECT_EQ(pegel.Display->geometry(), QRect(66, 37, 16, 381));

    // 514 fills 183 rows of the bar: 80 green and the remaining 103 yellow.
    pegel.SetWert(514);
    ExpectValueStyle(pegel.PegelNumAkt, QStringLiteral("514"));
    EXPECT_EQ(pegel.Display->DsplGreen->Geth(), 80);
    EXPECT_EQ(pegel.Display->DsplYellow->Geth(), 103);
}

TEST(GalaProzentTest, WertZeroShowsBoldPurpleZero)
{
    QWidget host;
    TGalaProzent prozent(&host, 6, 15);
    EXPECT_EQ(prozent.ProzentAnzeige->pos(), QPoint(74, 15));

    // A different value first, so that the 0 is a real change and not just the state after
    // construction. It must appear as "0" and not as an empty text.
    prozent.SetWert(35);
    prozent.SetWert(0);
    EXPECT_EQ(prozent.GetWert(), 0);
    ExpectValueStyle(prozent.ProzentAnzeige, QStringLiteral("0"));
}

// One of each display, placed in frames the way the areas place them.
class AllDisplaysTest : public testing::Test {
protected:
    AllDisplaysTest()
    {
        // A fixed size gives the clipping test a firm outer edge; the three outer areas are laid
        // side by side in it.
        host.setFixedSize(432, 610);
        QGroupBox* input = Area(&host, QStringLiteral("Eingang"), QRect(5, 5, 150, 600), true);
        QGroupBox* absorber = Area(&host, QStringLiteral("Absorber"), QRect(160, 5, 156, 600), true);
        QGroupBox* vox = Area(absorber, QStringLiteral("VOX"), QRect(6, 130, 144, 125), false);
        QGroupBox* gala = Area(&host, QStringLiteral("GALA"), QRect(321, 5, 106, 315), true);

        pegel = std::make_unique<TEingangspegel>(input, 8, 16);
        voxStatus = new VoxStatusUnit::TStatus(vox, 2, 17);
        status = new AbsorberStatusUnit::TStatus(absorber, 6, 507);
        prozent = new TGalaProzent(gala, 6, 15);
    }

    // Makes a frame with the blue caption, owned by its parent. Its geometry is relative to that
    // parent, so the VOX frame at x 6 is measured from the absorber frame and not from the host.
    static QGroupBox* Area(QWidget* parent, const QString& caption, const QRect& geometry, bool bold)
    {
        auto* area = new QGroupBox(caption, parent);
        area->setFont(qx::CaptionFont(bold));
        qx::SetTextColour(area, qx::kCaptionBlue);
        area->setGeometry(geometry);
        return area;
    }

    // Fills the displays with wide texts, such as the seven digits of the serial number, so that a
    // label too narrow for its value shows up.
    void ShowValues()
    {
        pegel->SetWert(600);
        voxStatus->SetWert(QStringLiteral("Aus"));
        voxStatus->SetWert1(QStringLiteral("Vokal Aus"));
        status->ProgrammversionNr->SetTextUser(QStringLiteral("255"));
        status->ModulversionNr->SetTextUser(QStringLiteral("255"));
        status->SerienNr1->SetTextUser(QStringLiteral("9999999"));
        prozent->SetWert(100);
    }

    QWidget host;
    // Held by a smart pointer, while the other three displays are left to their parent frames. It
    // is declared after host and so is destroyed before the widgets it was placed on.
    std::unique_ptr<TEingangspegel> pegel;
    VoxStatusUnit::TStatus* voxStatus = nullptr;
    AbsorberStatusUnit::TStatus* status = nullptr;
    TGalaProzent* prozent = nullptr;
};

TEST_F(AllDisplaysTest, HidingKeepsCaptionsGreyedAndHidesValues)
{
    ShowValues();
    // One display reduced to what the loop needs. The functions are wrapped because the names
    // differ: the device information has SetInfoActive1(), the others SetInfoActive().
    struct Display {
        std::function<void(bool)> set;
        std::function<bool()> get;
        std::vector<QWidget*> values;
        std::vector<QString> captions;
    };
    // clang-format off
    const Display displays[] = {
        {[&](bool b) { pegel->SetInfoActive(b); }, [&] { return pegel->GetInfoActive(); },
         {pegel->PegelNumAkt, pegel->Display}, {QStringLiteral("Pegel(mV):")}},
        {[&](bool b) { prozent->SetInfoActive(b); }, [&] { return prozent->GetInfoActive(); },
         {prozent->ProzentAnzeige}, {QStringLiteral("Anhebung(%):")}},
        {[&](bool b) { voxStatus->SetInfoActive(b); }, [&] { return voxStatus->GetInfoActive(); },
         {voxStatus->Info, voxStatus->Info1}, {QStringLiteral("Status:")}},
        {[&](bool b) { status->SetInfoActive1(b); }, [&] { return status->GetInfoActive1(); },
         {status->ProgrammversionNr, status->ModulversionNr, status->SerienNr1},
         {QStringLiteral("Programmversion:"), QStringLiteral("Modulversion:"), QStringLiteral("Seriennummer:")}},
    };
    // clang-format on
    for (const bool active : {false, true}) {
        // The first round hides the values and the second brings them back, so both directions are
        // checked on the same objects.
        for (const Display& d : displays) {
            SCOPED_TRACE(testing::Message() << d.captions.front().toStdString() << " active " << active);
            d.set(active);
            EXPECT_EQ(d.get(), active);
            for (const QWidget* value : d.values)
                EXPECT_EQ(value->isVisibleTo(&host), active);
            for (const QString& text : d.captions) {
                const QLabel* caption = Caption(&host, text);
                ASSERT_NE(caption, nullptr);
                EXPECT_TRUE(caption->isVisibleTo(&host));
                EXPECT_EQ(caption->isEnabled(), active);
                // Reads the disabled colours by name, which makes the check valid in both rounds.
                // A greyed caption must be neither the black of the captions nor the blue of the
                // frame around it.
                EXPECT_NE(caption->palette().color(QPalette::Disabled, QPalette::WindowText), qx::kTextBlack);
                EXPECT_NE(caption->palette().color(QPalette::Disabled, QPalette::WindowText),
                          qx::kCaptionBlue);
            }
        }
    }
}

TEST_F(AllDisplaysTest, NothingIsClipped)
{
    ShowValues();
    // The window has to be shown here, because the loop below skips widgets for which isVisible()
    // is false.
    host.show();
    // For looking at: the picture is not compared with anything.
    host.grab().save(QDir::temp().filePath(QStringLiteral("qx-displays.png")));

    for (const QWidget* widget : host.findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        const QWidget* parent = widget->parentWidget();
        // A widget's geometry is in its parent's coordinates, so it is compared with the parent's
        // rect(), which starts at 0/0. Nested frames are covered step by step, each against its
        // own parent.
        EXPECT_TRUE(parent->rect().contains(widget->geometry()))
            << widget->metaObject()->className() << " at " << widget->x() << "/" << widget->y();
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            // Lying inside the parent is not enough for a label: it must also be as wide as its
            // text needs.
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        }
    }
    // Each value starts to the right of its caption's end.
    const std::pair<const QWidget*, const QWidget*> rows[] = {
        {pegel->Label1, pegel->PegelNumAkt},
        {prozent, prozent->ProzentAnzeige},
        {voxStatus, voxStatus->Info},
        {voxStatus->Info, voxStatus->Info1},
        {Caption(&host, QStringLiteral("Programmversion:")), status->ProgrammversionNr},
    };
    // Compares plain x coordinates, so the two widgets of a pair must have the same parent.
    // right() is the last column the caption covers, so a value starting directly in the next
    // column still passes.
    for (const auto& [caption, value] : rows)
        EXPECT_LT(caption->geometry().right(), value->x()) << value->metaObject()->className();
}

} // namespace
