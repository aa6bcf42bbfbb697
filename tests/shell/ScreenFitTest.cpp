// The main window on screens too small for it: a scale factor of 1.5 makes a 1280 x 1024 screen
// one of 853 x 682 pixels, a 1024 x 768 screen beside it one of 682 x 512. The process starts
// with these screens and the scale factor (see main).

#include "OffscreenScreens.h"
#include "SimPort.h"

#include "platform/MessageScript.h"
#include "platform/ScreenFit.h"
#include "shell/About.h"
#include "shell/MainStatusUnit.h"
#include "shell/MainUnit.h"
#include "shell/StatusPanel.h"

#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace qxtest {
namespace {

// Gives null when no screen has that name, so each caller asserts the result before using it.
QScreen* ScreenNamed(const char* name)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == QLatin1String(name))
            return screen;
    return nullptr;
}

// Builds and shows a fresh main window for each test, on a simulated port with its clock and a
// settings path in a temporary folder. The tests move the window, and the Expect helpers measure
// it afterwards.
class ScaledWindow : public ::testing::Test {
protected:
    ScaledWindow()
    {
        qputenv("APPDATA", dir.path().toUtf8());
        window = std::make_unique<TMainForm>(
            TMainForm::Environment{&port, &port.Clock(), nullptr, dir.filePath("Qxsetup.Ini")});
        // windowHandle() is null until the window has been created natively, and its frame is only
        // meaningful once exposed. Showing and waiting here lets the helpers use both at once.
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // The whole window with its frame, and the menu bar, lie on the screen's free area.
    void ExpectOnScreen(const QScreen& screen) const
    {
        const QRect available = screen.availableGeometry();
        const QRect frame = window->windowHandle()->frameGeometry();
        EXPECT_TRUE(available.contains(frame)) << "frame " << Text(frame) << " on " << Text(available);
        const QMenuBar* menu = window->menuBar();
        const QRect menuOnScreen(menu->mapToGlobal(QPoint(0, 0)), menu->size());
        EXPECT_TRUE(available.contains(menuOnScreen)) << "menu " << Text(menuOnScreen);
        // QRect::right() is the last column inside, while left + width is one past it. On an area
        // 853 wide starting at 0, right() is 852, so the sum must be at least 851: a gap of two
        // pixels passes, a wider one fails.
        EXPECT_GT(frame.left() + frame.width(), available.right() - 2) << "as wide as the screen allows";
    }

    // Every pixel of the client can be scrolled into view.
    void ExpectClientScrolls() const
    {
        auto* area = qobject_cast<QScrollArea*>(window->centralWidget());
        ASSERT_TRUE(area);
        EXPECT_EQ(area->widget()->size(), QSize(910, 620));
        // A scroll bar's maximum is the content's length less the viewport's, so the sum gives
        // back the client's size. A viewport 831 wide, for example, needs a maximum of 79 to reach
        // column 910. A larger sum would mean the viewport is wider than the client.
        EXPECT_EQ(area->horizontalScrollBar()->maximum() + area->viewport()->width(), 910);
        EXPECT_EQ(area->verticalScrollBar()->maximum() + area->viewport()->height(), 620);
    }

    static std::string Text(const QRect& r)
    {
        return QStringLiteral("%1,%2 %3x%4")
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height())
            .toStdString();
    }

    QTemporaryDir dir;
    SimPort port;
    qx::MessageScript script;
    // Declared last so that it is destroyed first: the window holds pointers to the port and its
    // clock, which must outlive it.
    std::unique_ptr<TMainForm> window;
};

TEST_F(ScaledWindow, KeepsItsMenuAndFrameOnTheScreenAndScrollsItsClient)
{
    QScreen* wide = ScreenNamed("wide");
    ASSERT_TRUE(wide);
    ASSERT_EQ(window->screen(), wide);
    // Without the scale factor the screen would be 1280 wide and hold the whole design, and the
    // scrolling checks below would have nothing to prove.
    ASSERT_LT(wide->availableGeometry().width(), 910) << "the scale factor makes the screen too small";
    ExpectOnScreen(*wide);
    ExpectClientScrolls();
}

TEST_F(ScaledWindow, FollowsItsScreenToASmallerOneAndBack)
{
    QScreen* wide = ScreenNamed("wide");
    QScreen* small = ScreenNamed("small");
    ASSERT_TRUE(wide && small);

    // The offset of 30 pixels puts a window that is already too large partly off the smaller
    // screen, so passing needs both a new size and a new position.
    window->move(small->availableGeometry().topLeft() + QPoint(30, 30));
    QTRY_COMPARE(window->screen(), small);
    // The change of screen arrives through events. Once screen() reports the new one, this handles
    // what is still queued, so the geometry is measured after the window has adapted.
    QApplication::processEvents();
    ExpectOnScreen(*small);
    ExpectClientScrolls();

    // A window sized for 682 pixels and placed 400 from the left would end beyond column 853. It
    // has to grow back to the wide screen's width and move left as well.
    window->move(wide->availableGeometry().topLeft() + QPoint(400, 300));
    QTRY_COMPARE(window->screen(), wide);
    QApplication::processEvents();
    ExpectOnScreen(*wide);
    ExpectClientScrolls();
}

// The status bar is as narrow as the window: its panels keep inside it, the connection and
// the port whole, on the wide screen and on the small one.
TEST_F(ScaledWindow, TheStatusPanelsStayInsideTheWindow)
{
    QScreen* small = ScreenNamed("small");
    ASSERT_TRUE(small);
    // Called directly instead of waiting for the timer; the connection text asserted below depends
    // on it.
    window->Timer1Timer();
    TStatus& status = window->Status();
    ASSERT_EQ(status.ConnectStatus->Text(), QStringLiteral("VERBINDUNG HERGESTELLT"));
    ASSERT_FALSE(status.LPTStatus->Text().isEmpty());
    status.Progress->Init(8);

    // The list is built before the first move, so window->screen() stands for the screen the
    // window started on, and the small one follows.
    for (QScreen* screen : {window->screen(), small}) {
        window->move(screen->availableGeometry().topLeft() + QPoint(30, 30));
        QTRY_COMPARE(window->screen(), screen);
        QApplication::processEvents();
        const int width = status.width();
        // Confirms that the bar really is narrower than the design on this screen; otherwise the
        // panel checks would pass without any squeezing.
        ASSERT_LT(width, 910) << screen->name().toStdString();
        for (int panel = 0; panel < 4; ++panel) {
            const QRect place = status.Panel(panel)->geometry();
            EXPECT_GT(place.width(), 0) << panel;
            EXPECT_LE(place.right(), width - 1) << screen->name().toStdString() << " panel " << panel;
        }
        EXPECT_LE(status.Progress->geometry().right(), width - 1) << screen->name().toStdString();
        // Just these two must show their text unshortened. Panels 0 and 3 are checked for their
        // place alone.
        for (int panel : {1, 2}) {
            auto* shown = static_cast<const StatusPanel*>(status.Panel(panel));
            EXPECT_FALSE(shown->Elided()) << screen->name().toStdString() << " panel " << panel;
        }
    }
}

// The dialog's 696 x 469 fits into 853 x 682 but not into 682 x 512, where the width alone is 14
// pixels too much. So it must open at full size, then shrink after the move and let its content
// scroll.
TEST(ScaledAbout, KeepsItsSizeWhereItFitsAndScrollsOnTheSmallerScreen)
{
    QScreen* small = ScreenNamed("small");
    ASSERT_TRUE(small);
    TAboutForm about(nullptr, TAboutContacts());
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    EXPECT_EQ(about.size(), QSize(696, 469)) << "the wide screen holds it";

    about.move(small->availableGeometry().topLeft() + QPoint(30, 30));
    QTRY_COMPARE(about.screen(), small);
    QApplication::processEvents();
    EXPECT_TRUE(small->availableGeometry().contains(about.windowHandle()->frameGeometry()));
    auto* area = about.findChild<QScrollArea*>();
    ASSERT_TRUE(area);
    EXPECT_EQ(area->horizontalScrollBar()->maximum() + area->viewport()->width(), 696);
    EXPECT_EQ(area->verticalScrollBar()->maximum() + area->viewport()->height(), 469);
    // isVisibleTo() tells that the button is not hidden within the dialog, not that it is scrolled
    // into view.
    EXPECT_TRUE(about.OKButton->isVisibleTo(&about));
}

// The area ends at x 900 and y 650. A frame 300 wide at x 700 would reach 1000 and is pushed back
// to 900 - 300 = 600; one 200 high at y 500 goes to 650 - 200 = 450. Where it cannot fit, the top
// left corner wins.
TEST(ScreenFit, AFrameThatWouldHangOffIsPushedOnAndALargeOneStartsAtTheTopLeft)
{
    const QRect area(100, 50, 800, 600);
    const struct {
        QRect frame;
        QPoint expected;
    } cases[] = {
        {{200, 100, 300, 200}, {200, 100}}, // inside: stays
        {{700, 100, 300, 200}, {600, 100}}, // over the right edge
        {{200, 500, 300, 200}, {200, 450}}, // over the bottom edge
        {{20, 10, 300, 200}, {100, 50}},    // over the left and top edges
        {{-50, 700, 900, 700}, {100, 50}},  // larger than the area
    };
    for (const auto& c : cases)
        EXPECT_EQ(qx::FittedFramePosition(c.frame, area), c.expected) << c.frame.x() << "," << c.frame.y();
}

// The frame's margins count against the area: 910 + 4 + 4 = 918 and 659 + 30 + 4 = 693 is the
// smallest area that holds the design. On 853 x 682 there remain 853 - 8 = 845 and 682 - 34 = 648.
TEST(ScreenFit, AWindowKeepsTheDesignsSizeWhereItFitsWithItsFrame)
{
    const QSize design(910, 659);
    const QMargins frame(4, 30, 4, 4);
    EXPECT_EQ(qx::FittedSize(design, QRect(0, 0, 1280, 1024), frame), design);
    EXPECT_EQ(qx::FittedSize(design, QRect(0, 0, 918, 693), frame), design) << "exactly fits";
    EXPECT_EQ(qx::FittedSize(design, QRect(0, 0, 853, 682), frame), QSize(845, 648));
}

} // namespace
} // namespace qxtest

// Screens and scale factor must be in place before the QApplication is constructed, since Qt reads
// them at its start. What UseOffscreenScreens returns is kept in a local declared before the
// application, so it outlives it.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const auto screens = qxtest::UseOffscreenScreens({{QStringLiteral("wide"), QRect(0, 0, 1280, 1024)},
                                                      {QStringLiteral("small"), QRect(1280, 0, 1024, 768)}});
    qputenv("QT_SCALE_FACTOR", "1.5");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
