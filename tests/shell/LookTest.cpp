// The window's colours: the design's in the default look, readable texts on a user's dark
// palette and under style sheets. Text colours are what the widgets paint with (their
// palettes); backgrounds are read from the rendered window.

#include "SimPort.h"

#include "params/AbsorberStatusUnit.h"
#include "params/AbsorberbereichUnit.h"
#include "params/BalkenUnit.h"
#include "params/DisplayUnit.h"
#include "params/EingangsbereichUnit.h"
#include "params/EingangspegelUnit.h"
#include "params/Globals.h"
#include "params/LabelUnit.h"
#include "params/ReglerInputUnit.h"
#include "params/SchiebereglerUnit.h"
#include "platform/ControlStyle.h"
#include "platform/MaskEdit.h"
#include "platform/MessageScript.h"
#include "shell/MainUnit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

namespace qxtest {
namespace {

// WCAG 2's relative luminance and contrast ratio, written out here on their own.
double Luminance(const QColor& c)
{
    // Turns a channel value from 0 to 255 into linear light from 0 to 1. The three weights below
    // add up to 1, so black has luminance 0 and white 1.
    const auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

double Contrast(const QColor& a, const QColor& b)
{
    // The lighter colour goes on top, so the order of the arguments does not matter. Black and
    // white give (1 + 0.05) / (0 + 0.05) = 21, two equal colours give 1.
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette DarkPalette()
{
    QPalette p;
    const QColor window(53, 53, 53);
    const QColor base(35, 35, 35);
    const QColor light(240, 240, 240);
    const QColor grey(127, 127, 127);
    for (auto role : {QPalette::Window, QPalette::Button, QPalette::AlternateBase})
        p.setColor(role, window);
    p.setColor(QPalette::Base, base);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText})
        p.setColor(role, light);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, base);
    p.setColor(QPalette::Light, QColor(80, 80, 80));
    p.setColor(QPalette::Dark, QColor(20, 20, 20));
    // setColor() without a group sets all groups, so the grey for disabled texts has to come after
    // the light colour, which would otherwise overwrite it.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, grey);
    return p;
}

// The colour most pixels of the area show: the background its text is written on.
QColor MostFrequent(const QImage& image, const QRect& area)
{
    std::map<QRgb, int> counts;
    // Parts of the area outside the picture are cut off, so pixel() gets valid coordinates. An
    // area with no overlap counts nothing and yields black.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    // On a tie the lower colour value wins, as the map is sorted and an equal count does not
    // replace the one found first.
    for (const auto& [rgb, count] : counts)
        if (count > most) {
            best = rgb;
            most = count;
        }
    return QColor(best);
}

struct Text {
    std::string what;
    QColor colour;
    QColor background;
    bool enabled;
};

// Every visible text of the window: labels, buttons, frame captions, fields, the menu bar.
std::vector<Text> TextsOf(QWidget& window)
{
    const QImage image = window.grab().toImage();
    std::vector<Text> texts;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // Leaves out hidden widgets and children that are windows of their own, such as dialogs
        // and popup menus: they are not in the picture.
        if (!w->isVisibleTo(&window) || w->window() != &window)
            continue;
        QString text;
        QRect area = w->rect();
        // The widget's own role holds unless a branch below sets another. The radio button is
        // asked for before QAbstractButton, its base class, because its text lies on the surface
        // around it and uses WindowText, not the colour of a button face. For a frame, the area is
        // the strip of its caption. The menu bar has no text itself and gets a fixed word, so that
        // the check for empty texts keeps it.
        QPalette::ColorRole role = w->foregroundRole();
        if (auto* label = qobject_cast<QLabel*>(w))
            text = label->text();
        else if (qobject_cast<QRadioButton*>(w))
            text = static_cast<QAbstractButton*>(w)->text(), role = QPalette::WindowText;
        else if (auto* button = qobject_cast<QAbstractButton*>(w)) // its face, inside the outline
            text = button->text(), area = w->rect().adjusted(3, 3, -3, -3);
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            text = edit->text(), area = w->rect().adjusted(3, 3, -3, -3);
        else if (auto* frame = qobject_cast<QGroupBox*>(w))
            text = frame->title(), area = QRect(8, 1, QFontMetrics(frame->font()).horizontalAdvance(text), 8);
        else if (qobject_cast<QMenuBar*>(w))
            text = QStringLiteral("menu"), role = QPalette::ButtonText;
        if (text.trimmed().isEmpty())
            continue;
        const QRect onWindow(w->mapTo(&window, area.topLeft()), area.size());
        const bool enabled = w->isEnabled();
        // Enabled widgets are judged by their active colours even if the window is not the active
        // one at the moment, so the result does not hang on the focus.
        texts.push_back({QStringLiteral("%1 \"%2\"")
                             .arg(QString::fromLatin1(w->metaObject()->className()), text)
                             .toStdString(),
                         w->palette().color(enabled ? QPalette::Active : QPalette::Disabled, role),
                         MostFrequent(image, onWindow), enabled});
    }
    return texts;
}

class Look : public ::testing::Test {
protected:
    ~Look() override
    {
        // The window goes before the palette and style sheet are put back, so it is not restyled
        // on its way out and the next test finds the original look.
        window.reset();
        QApplication::setPalette(original);
        qApp->setStyleSheet(QString());
    }

    // The window connected to the device, its displays showing values.
    void Open()
    {
        // Called by the test and not by the constructor, so a palette or style sheet can be set
        // first and is there when the window is built. The polls are run by hand; after the second
        // the device's values have to be read in.
        qputenv("APPDATA", dir.path().toUtf8());
        window = std::make_unique<TMainForm>(
            TMainForm::Environment{&port, &port.Clock(), nullptr, dir.filePath("Qxsetup.Ini")});
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->Timer1Timer();
        window->Timer1Timer();
        ASSERT_TRUE(window->AlleWerteEingelesen());
        QApplication::processEvents();
    }

    void ExpectEveryTextReadable()
    {
        const std::vector<Text> texts = TextsOf(*window);
        // Guards the loop below, which would pass without checking anything if no texts were
        // found.
        ASSERT_GT(texts.size(), 40u);
        for (const Text& t : texts) {
            // 4.5 is WCAG's AA minimum for text of normal size; disabled text gets by with 3.
            const double needed = t.enabled ? 4.5 : 3.0;
            EXPECT_GE(Contrast(t.colour, t.background), needed)
                << t.what << ": " << t.colour.name().toStdString() << " on "
                << t.background.name().toStdString();
        }
    }

    // Each bar of the level display paints its own colour, and it stands out from the trough.
    void ExpectLevelBarVisible()
    {
        window->TimerOff(); // no poll shows another level meanwhile
        TDisplay& display = *Eingangsbereich->Pegel->Display;
        display.SetBalken(800); // every bar shows, the top of the trough stays free
        QApplication::processEvents();
        const QImage image = window->grab().toImage();
        // One pixel in from the panel's corner lies in the free top of the trough, so this is its
        // bare colour.
        const QColor trough = image.pixelColor(display.Panel->mapTo(window.get(), QPoint(1, 1)));
        const std::pair<TBalken*, QColor> bars[] = {{display.DsplGreen, QColor(0, 255, 0)},
                                                    {display.DsplYellow, QColor(255, 192, 0)},
                                                    {display.DsplRed, QColor(255, 0, 0)}};
        for (const auto& [bar, colour] : bars) {
            // BarRect() is in the coordinates of the bar's parent, so the mapping starts there and
            // not at the bar.
            const QColor painted =
                image.pixelColor(bar->parentWidget()->mapTo(window.get(), bar->BarRect().center()));
            EXPECT_EQ(painted, colour);
            // The design's lime and yellow on its white trough have no more (1.37:1, 1.64:1).
            EXPECT_GE(Contrast(painted, trough), 1.3)
                << painted.name().toStdString() << " in " << trough.name().toStdString();
        }
    }

    // Read while the fixture is built, before a test body can change the application's palette.
    const QPalette original = QApplication::palette();
    QTemporaryDir dir;
    SimPort port;
    qx::MessageScript script;
    std::unique_ptr<TMainForm> window;
};

TEST_F(Look, TheDefaultLookKeepsTheDesignsColours)
{
    Open();
    // Names the active group, as a lookup without one would follow the window's current state.
    const auto active = [](const QWidget* w, QPalette::ColorRole role) {
        return w->palette().color(QPalette::Active, role);
    };
    EXPECT_EQ(active(Eingangsbereich, QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(active(Eingangsbereich, QPalette::Window), QColor(236, 233, 216));
    EXPECT_EQ(active(Absorberbereich->Status->ProgrammversionNr, QPalette::WindowText), QColor(128, 0, 128));
    for (auto* button : Eingangsbereich->findChildren<QRadioButton*>())
        EXPECT_EQ(active(button, QPalette::WindowText), QColor(0, 0, 0)) << button->text().toStdString();
    EXPECT_EQ(active(Eingangsbereich->ReglerMikro1->SchiebeRegler->Level, QPalette::Text), QColor(0, 0, 0));
    EXPECT_EQ(active(window->menuBar(), QPalette::ButtonText),
              QApplication::palette().color(QPalette::ButtonText));
    ExpectEveryTextReadable();
}

TEST_F(Look, ADarkPaletteLeavesEveryTextReadableOnTheDesignsBackgrounds)
{
    QApplication::setPalette(DarkPalette());
    Open();
    // The window keeps its own beige although the palette asks for dark grey, so the palette's
    // light text would hardly show on it.
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(222, 216, 188));
    ExpectEveryTextReadable();
    ExpectLevelBarVisible();
}

TEST_F(Look, APaletteTurnedDarkWhileTheWindowIsOpenLeavesEveryTextReadable)
{
    Open();
    QApplication::setPalette(DarkPalette());
    // Lets the window handle the events of the palette change before it is painted.
    QTest::qWait(20);
    ExpectEveryTextReadable();
}

TEST_F(Look, AStyleSheetWithLightTextLeavesEveryTextReadable)
{
    // The sheet sets the text colour alone, so light text meets the design's light backgrounds.
    qApp->setStyleSheet(QStringLiteral("QWidget { color: #f4f4f4; }"));
    Open();
    ExpectEveryTextReadable();
    ExpectLevelBarVisible();
}

TEST_F(Look, AStyleSheetWithDarkBackgroundsLeavesTextsAndTheLevelBarVisible)
{
    qApp->setStyleSheet(QStringLiteral("QWidget { color: #e0e0e0; background-color: #202020; }"));
    Open();
    ExpectEveryTextReadable();
    ExpectLevelBarVisible();
}

TEST(ReadableColour, TheWantedColourWhereItReadsElseTheLeastChangeThatDoes)
{
    EXPECT_DOUBLE_EQ(qx::ContrastRatio(Qt::black, Qt::white), 21.0);
    // A colour with enough contrast comes back unchanged: blue on this beige has about 7:1, well
    // above 4.5.
    EXPECT_EQ(qx::ReadableOn(QColor(236, 233, 216), QColor(0, 0, 255)), QColor(0, 0, 255));
    EXPECT_EQ(qx::ReadableOn(QColor(255, 255, 255), QColor(128, 0, 128)), QColor(128, 0, 128));

    // As they stand, these pairs have about 1.26:1, 1.43:1 and 1.30:1, so ReadableOn() has to
    // darken the first text and lighten the other two. The result must lie from 4.5 up to just
    // under 5, which rules out a plain jump to black or white.
    const struct {
        QColor background;
        QColor wanted;
    } cases[] = {
        {QColor(222, 216, 188), QColor(240, 240, 240)}, // light text on the window's beige
        {QColor(53, 53, 53), QColor(0, 0, 255)},        // the blue caption on a dark face
        {QColor(53, 53, 53), QColor(128, 0, 128)},      // the purple value on a dark face
    };
    for (const auto& c : cases) {
        const QColor readable = qx::ReadableOn(c.background, c.wanted);
        EXPECT_GE(Contrast(readable, c.background), 4.5) << readable.name().toStdString();
        EXPECT_LT(Contrast(readable, c.background), 5.0) << "no further from the wanted colour than needed";
    }
    // Contrast says nothing about hue, so that is checked apart: the blue channel stays above the
    // red one, and the grey keeps three equal channels.
    const QColor blue = qx::ReadableOn(QColor(53, 53, 53), QColor(0, 0, 255));
    EXPECT_GT(blue.blue(), blue.red()) << "still a blue";
    const QColor grey = qx::ReadableOn(QColor(222, 216, 188), QColor(240, 240, 240));
    EXPECT_TRUE(grey.red() == grey.green() && grey.green() == grey.blue()) << "still a grey";
}

} // namespace
} // namespace qxtest
