/*
 * Drives the main window against a simulated parallel port and checks its layout, menus, status
 * bar, messages, polling and repainting. The tests call Timer1Timer themselves, so one call stands
 * for one tick and no test waits for the real timer. From a fresh window the first tick connects
 * and reads the device's values, and the second is the first live poll, so tests about polling
 * start with two ticks. Questions and messages go to the script, which gives prepared answers and
 * records the texts. The live displays are not reached through the window object but through names
 * such as Eingangsbereich.
 */
#include "SimPort.h"

#include "params/AbsorberbereichUnit.h"
#include "params/DisplayUnit.h"
#include "params/EingangsbereichUnit.h"
#include "params/EingangspegelUnit.h"
#include "params/GalaBereichUnit.h"
#include "params/GalaProzentUnit.h"
#include "params/Globals.h"
#include "params/LabelUnit.h"
#include "params/VoxStatusUnit.h"
#include "params/VoxUnit.h"
#include "platform/MessageScript.h"
#include "shell/MainUnit.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>

namespace qxtest {
namespace {

// Members are destroyed in reverse order, so the window goes first, while the script, the port and
// the directory still exist. Keep window as the last member, because it holds pointers to port and
// its clock.
class MainWindow : public ::testing::Test {
protected:
    MainWindow()
    {
        // Set before the window exists, so that a lookup of APPDATA during its construction finds
        // the temporary directory and not the user's own settings.
        qputenv("APPDATA", dir.path().toUtf8());
        window = std::make_unique<TMainForm>(
            TMainForm::Environment{&port, &port.Clock(), nullptr, dir.filePath("Qxsetup.Ini")});
    }

    QString Connection() const { return window->Status().ConnectStatus->Text(); }

    QTemporaryDir dir;
    SimPort port;
    qx::MessageScript script;
    std::unique_ptr<TMainForm> window;
};

// Every menu item with its shortcut, walking submenus, keyed by caption.
std::map<QString, QString> MenuItems(QMenu* menu)
{
    std::map<QString, QString> items;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        // An entry that opens a submenu adds the submenu's items and then itself as well, so the
        // total counts both. Captions are keys, so two items with the same caption would count
        // once.
        if (action->menu()) {
            auto sub = MenuItems(action->menu());
            items.insert(sub.begin(), sub.end());
        }
        // Only the mnemonic mark is taken out. Blanks at the end of a caption stay part of the
        // key, and an item without a shortcut gets an empty text.
        items[QString(action->text()).remove(QLatin1Char('&'))] = action->shortcut().toString();
    }
    return items;
}

TEST_F(MainWindow, CaptionSizeAndColour)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quietrix Setup 2010"));
    EXPECT_EQ(window->centralWidget()->width(), 910);
    // The design height of 640 covers the central widget and the status bar but not the menu bar,
    // which is why the test of the shown window adds the menu bar's height.
    EXPECT_EQ(window->centralWidget()->height() + window->Status().height(), 640);
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(222, 216, 188));
    EXPECT_EQ(window->Timer1().interval(), 1000);
    EXPECT_TRUE(window->Timer1().isActive());
}

TEST_F(MainWindow, WhereTheScreenHoldsItTheWindowHasTheDesignsSizeCentredWithoutScrollBars)
{
    window->show();
    // Size, scroll bars and position are checked on the exposed window, since the window system
    // may still place it until then.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(window->size(), QSize(910, 640 + window->menuBar()->height()));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "not resizable";
    // The cast gives null unless the central widget is a scroll area, so the assertion guards the
    // two lines that use it.
    const auto* area = qobject_cast<QScrollArea*>(window->centralWidget());
    ASSERT_TRUE(area);
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    // The frame's centre is compared, so a title bar counts as part of the window. The limit holds
    // for the sum of both offsets: 2 pixels right and 2 down pass, 3 and 2 do not.
    const QPoint offCentre =
        window->windowHandle()->frameGeometry().center() - window->screen()->availableGeometry().center();
    EXPECT_LE(offCentre.manhattanLength(), 4);
}

TEST_F(MainWindow, MenusCarryTheirItemsAndShortcuts)
{
    std::map<QString, QString> all;
    QStringList titles;
    for (QAction* top : window->menuBar()->actions()) {
        titles << QString(top->text()).remove(QLatin1Char('&'));
        // MenuItems dereferences its argument, so each entry of the menu bar must own a menu.
        auto items = MenuItems(top->menu());
        all.insert(items.begin(), items.end());
    }
    EXPECT_EQ(titles, (QStringList{"Datei", "Selektieren", "Service", "Hilfe"}));
    const std::map<QString, QString> expected = {
        {"Parallelschnittstelle LPTx", ""},
        {"Verbindung prüfen", ""},
        {"Programm beenden", ""},
        {"Mikro2 Schieberegler ", "F3"},
        {"Mikro1 Pegeleingabe", "Shift+F2"},
        {"VOX-Haltezeit", "Ctrl+Alt+V"},
        {"Multifunktionseingang Toggle", "F5"},
        {"Ausgang Pegelbereich ", "Ctrl+F4"},
        {"GALA-Steuergeschwindigkeit", "Ctrl+D"},
        {"Programmübertragung", "F6"},
        {"Speichertest           (1..32768)", "Ctrl+Alt+S"},
        {"Flash Dump:     Byteseriell", "Ctrl+Alt+F"},
        {"Memory Dump: Wortseriell", "Ctrl+Alt+M"},
        {"Hilfethemen", "F10"},
        {"Programminfo", "Ctrl+F10"},
    };
    for (const auto& [caption, shortcut] : expected) {
        // The lookup must come before all[caption], because operator[] would insert a missing
        // caption with an empty shortcut. That would pass for items that have no shortcut, and
        // would also raise the count checked below.
        ASSERT_TRUE(all.count(caption)) << caption.toStdString();
        EXPECT_EQ(all[caption], shortcut) << caption.toStdString();
    }
    // The table above holds 15 of the 40 items. The total notices an item added or lost among the
    // others.
    EXPECT_EQ(all.size(), 40u); // "Testen" counts as an item too
    EXPECT_TRUE(window->ServiceMenu()->isEnabled()) << "the device entry is selected at start";
}

TEST_F(MainWindow, StatusBarPanels)
{
    TStatus& status = window->Status();
    EXPECT_EQ(status.PanelWidth(0), 450);
    // This width follows the font, so the test measures it the same way and does not name a
    // number.
    EXPECT_EQ(status.PanelWidth(1),
              QFontMetrics(status.font()).horizontalAdvance(QStringLiteral("VERBINDUNG HERGESTELLT")) + 20);
    EXPECT_EQ(status.PanelWidth(2), 150);
    // The panels share 910 - 32 = 878 pixels. Message and port take 450 + 150 = 600, which leaves
    // 278 for connection and progress together.
    EXPECT_EQ(status.PanelWidth(0) + status.PanelWidth(1) + status.PanelWidth(2) + status.PanelWidth(3),
              910 - 32);
    EXPECT_EQ(status.Progress->geometry().left(), 450 + status.PanelWidth(1) + 150 + 2);
    // The window is not shown here, so isVisible would be false in any case. isVisibleTo tells
    // whether the bar would appear once its parent does.
    EXPECT_FALSE(status.Progress->isVisibleTo(&status));
    EXPECT_TRUE(status.SMessage->Text().startsWith("CPU Speed (rel): "));
}

// A bar narrower than the design's 910 pixels: the message panel gives up width first, down to
// 150, so that connection, port and progress stay whole; then all narrow alike. No panel ever
// reaches past the bar, and a text cut short ends in "…" and shows whole as the tooltip.
TEST(StatusBar, PanelsKeepInsideANarrowBar)
{
    QWidget window;
    // The parent owns the status bar and deletes it when window leaves the scope.
    auto* status = new TStatus(&window, 910);
    window.resize(910, 20);
    window.show();
    const int connect = status->PanelWidth(1);
    const int progress = status->PanelWidth(3);
    // 878 - 600 = 278 pixels for the two panels whose single widths depend on the font. The cases
    // below reuse the measured values.
    ASSERT_EQ(connect + progress, 878 - 450 - 150);
    const struct {
        int barWidth;
        std::array<int, 4> widths;
    } cases[] = {
        {910, {450, connect, 150, progress}},
        {845, {385, connect, 150, progress}}, // 1.5 times on a 1280 pixel wide screen
        {610, {150, connect, 150, progress}},
    };
    // At 845 pixels the panels share 813, which is 65 less than at 910, and the message panel
    // alone gives them up: 450 - 65 = 385. At 610 they share 578, so it gives up 300 and stands
    // exactly at its lower limit of 150.
    for (const auto& c : cases) {
        status->setGeometry(0, 0, c.barWidth, 20);
        int left = 0;
        for (int panel = 0; panel < 4; ++panel) {
            EXPECT_EQ(status->Panel(panel)->geometry(), QRect(left, 1, c.widths[panel], 19))
                << c.barWidth << " panel " << panel;
            left += c.widths[panel];
        }
        // After the loop left is the right end of the last panel. Taking off that panel's width
        // gives its start, and the progress bar sits 2 pixels further in.
        EXPECT_EQ(status->Progress->geometry(), QRect(left - c.widths[3] + 2, 2, c.widths[3], 16))
            << c.barWidth;
    }

    // Here 400 - 32 = 368 pixels are left, fewer than the 578 needed with the message panel at its
    // limit. The exact split is left open: the panels must only keep some width, follow each other
    // without gaps and fill the 368.
    status->setGeometry(0, 0, 400, 20);
    int right = 0;
    for (int panel = 0; panel < 4; ++panel) {
        EXPECT_GT(status->Panel(panel)->width(), 0) << panel;
        EXPECT_EQ(status->Panel(panel)->x(), right) << panel;
        right += status->Panel(panel)->width();
    }
    EXPECT_EQ(right, 400 - 32);

    const QString whole =
        QStringLiteral("Programmdatei QX3_V32_4K.dsp wird übertragen, bitte warten: Block 17 von 63");
    status->SMessage->Show(whole);
    QLabel* message = status->Panel(0);
    // The label keeps the whole text even when it is drawn shortened, so code that reads the panel
    // and assistive tools still get all of it.
    EXPECT_EQ(message->text(), whole);
    EXPECT_EQ(message->accessibleName(), QStringLiteral("Meldung: ") + whole);
    const QPoint inside(5, 5);
    // The tooltip event is sent directly, which avoids moving the mouse and waiting for the hover
    // delay.
    QHelpEvent help(QEvent::ToolTip, inside, message->mapToGlobal(inside));
    QApplication::sendEvent(message, &help);
    EXPECT_EQ(QToolTip::text(), whole);
    QToolTip::hideText();
    // Qt may close a tooltip with a delay. Without this wait the old one could still be visible at
    // the last check and look like a new one.
    ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));

    // Back at the design's width the text fits and no tooltip comes.
    status->setGeometry(0, 0, 910, 20);
    QApplication::sendEvent(message, &help);
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(MainWindow, ProgressPastItsEndStaysFullAndStartsAgainOnInit)
{
    TProgress& progress = *window->Status().Progress;
    progress.Init(8);
    // Two steps of 5 make 10, past the end of 8. The value must stop at 8, since QProgressBar
    // ignores a setValue outside its range.
    progress.Increment(5);
    progress.Increment(5);
    EXPECT_EQ(progress.value(), 8);
    progress.Init(3);
    EXPECT_EQ(progress.value(), 0);
    EXPECT_TRUE(progress.isVisibleTo(&window->Status()));
    // The bar must already be hidden when this call returns, as no events are processed before the
    // check.
    progress.DoneDelayed();
    EXPECT_FALSE(progress.isVisibleTo(&window->Status()));
}

TEST_F(MainWindow, InternetWithoutABrowserSaysSoInGerman)
{
    // The offscreen platform has no browser, like a machine without a desktop.
    TMainForm::GoToURL(QStringLiteral("www.quietrix.example"));
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(
        script.Messages()[0].request.text,
        QStringLiteral("Die Adresse \"http://www.quietrix.example\" kann nicht geöffnet werden: Auf diesem "
                       "Rechner ist kein Webbrowser eingerichtet."));
}

TEST_F(MainWindow, ProgressWithNothingToDoIsAnEmptyBarNotABusyOne)
{
    TProgress& progress = *window->Status().Progress;
    // Init must still give a range with some length when there are no steps, and the value must
    // stand at its lower end.
    progress.Init(0);
    EXPECT_LT(progress.minimum(), progress.maximum()) << "a 0..0 range animates as busy";
    EXPECT_EQ(progress.value(), progress.minimum());
}

TEST_F(MainWindow, ConnectsToTheDeviceAndThenPollsEveryHundredMilliseconds)
{
    // The connecting tick already reads all values but leaves the slow interval. Only a successful
    // poll after it switches the timer to 100 ms.
    window->Timer1Timer();
    EXPECT_EQ(Connection(), QStringLiteral("VERBINDUNG HERGESTELLT"));
    EXPECT_EQ(window->Status().LPTStatus->Text(), QStringLiteral("LPT1: 0378"));
    EXPECT_EQ(window->Timer1().interval(), 1000) << "the first poll follows a second later";
    EXPECT_TRUE(window->AlleWerteEingelesen());

    window->Timer1Timer();
    EXPECT_EQ(window->Timer1().interval(), 100);
    EXPECT_TRUE(window->AlleWerteEingelesen());
}

TEST_F(MainWindow, AFailedPollReturnsToAFullReadOneSecondLater)
{
    window->Timer1Timer();
    window->Timer1Timer();
    // Two good ticks have brought the window into fast polling, so the next tick fails as a poll
    // and not as a first attempt. It must clear the flag for values read, which makes the
    // following tick connect anew.
    port.SetAttached(false);
    window->Timer1Timer();
    EXPECT_EQ(Connection(), QStringLiteral("KEINE VERBINDUNG"));
    EXPECT_EQ(window->Timer1().interval(), 1000);
    EXPECT_FALSE(window->AlleWerteEingelesen());

    port.SetAttached(true);
    window->Timer1Timer();
    EXPECT_EQ(Connection(), QStringLiteral("VERBINDUNG HERGESTELLT"));
}

// The displays' switch has one owner: a failed poll hides them through the model, so the
// model does not go on telling them shown.
TEST_F(MainWindow, AFailedPollHidesTheDisplaysThroughTheModel)
{
    window->Timer1Timer();
    window->Timer1Timer();
    // Both the display and the model must be on first, otherwise the checks after the failure
    // would pass without anything having been switched off.
    ASSERT_TRUE(Eingangsbereich->Pegel->GetInfoActive());
    ASSERT_TRUE(window->Model().StatusActive());
    port.SetAttached(false);
    window->Timer1Timer();
    EXPECT_FALSE(window->Model().StatusActive());
    EXPECT_FALSE(Eingangsbereich->Pegel->GetInfoActive());
    EXPECT_FALSE(GALAbereich->Prozent->GetInfoActive());
    EXPECT_FALSE(Absorberbereich->Vox->Status->GetInfoActive());
}

TEST_F(MainWindow, WithoutADeviceEveryTickTriesAgain)
{
    port.SetAttached(false);
    // The second pass shows that a failed attempt neither stops the timer nor changes its
    // interval.
    for (int i = 0; i < 2; ++i) {
        window->Timer1Timer();
        EXPECT_EQ(Connection(), QStringLiteral("KEINE VERBINDUNG"));
        EXPECT_EQ(window->Timer1().interval(), 1000);
        EXPECT_TRUE(window->Timer1().isActive());
    }
}

TEST_F(MainWindow, ATickDuringARunningExchangeIsSkipped)
{
    // The link counts as busy as long as this object lives, which is until the end of the test.
    TSendReceive::Operation operation(window->Link());
    // Accesses made so far are cleared, so the count covers the tick alone. A skipped tick touches
    // no register and leaves the connection panel empty.
    port.ResetCounters();
    window->Timer1Timer();
    EXPECT_EQ(port.AccessCount(), 0u);
    EXPECT_TRUE(Connection().isEmpty());
}

TEST_F(MainWindow, AControlsHintGoesToTheMessagePanel)
{
    QWidget* control = window->findChild<QWidget*>(QStringLiteral("TiefPass"));
    ASSERT_NE(control, nullptr);
    // The event carries the control's own hint, so the check covers both that text and its way up:
    // Qt passes a status tip event on to the parents until one of them handles it.
    QStatusTipEvent tip(control->statusTip());
    QApplication::sendEvent(control, &tip);
    EXPECT_EQ(window->Status().SMessage->Text(),
              QStringLiteral("Tiefpassfilter für beide Mikrofoneingänge (Hilfe: Selektieren/F1)"));
}

TEST_F(MainWindow, NoToTheCloseQuestionKeepsTheWindow)
{
    window->show();
    // The answer must be ready beforehand, because close() asks its question before it returns.
    // Each attempt asks again, so the second one needs an answer of its own.
    script.Answer(qx::ModalResult::No);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(script.Texts(), QStringList{"Wollen Sie das Programm wiklich verlassen?"});
    script.Answer(qx::ModalResult::Yes);
    EXPECT_TRUE(window->close());
}

// The area of the window each paint covers, in window coordinates.
class PaintLog : public QObject {
public:
    explicit PaintLog(QWidget* window)
        : window_(window)
    {
        // Installed on the application, the filter sees the paint events of all widgets and not
        // just those of the window itself.
        qApp->installEventFilter(this);
    }
    ~PaintLog() override { qApp->removeEventFilter(this); }
    PaintLog(const PaintLog&) = delete;
    PaintLog& operator=(const PaintLog&) = delete;

    QRegion painted;

    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && object->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(object);
            const QRect rect = static_cast<QPaintEvent*>(event)->rect();
            // mapTo needs window_ to be the widget itself or one of its ancestors, so no other
            // top-level window may paint while a log is alive. The event's rectangle bounds the
            // area to repaint and may be larger than what changes.
            painted += QRect(widget->mapTo(window_, rect.topLeft()), rect.size());
        }
        // The event goes on to its widget, so the window paints as it would without the log.
        return false;
    }

private:
    // Not owned. It must outlive the log.
    QWidget* window_;
};

TEST_F(MainWindow, APollRepaintsOnlyTheLiveDisplaysAndOnlyWhenTheyChange)
{
    window->show();
    window->Timer1Timer(); // connects
    window->Timer1Timer(); // the first poll shows the displays
    // Paints still pending from showing and connecting are worked off here, before the log starts,
    // or they would count as paints outside the displays.
    QApplication::processEvents();
    ASSERT_TRUE(window->AlleWerteEingelesen());

    // Where the live values show, before and after each poll (a shorter number leaves a strip).
    QRegion live;
    const auto addDisplays = [&] {
        for (QWidget* display : std::initializer_list<QWidget*>{
                 Eingangsbereich->Pegel->PegelNumAkt, Eingangsbereich->Pegel->Display,
                 GALAbereich->Prozent->ProzentAnzeige, Absorberbereich->Vox->Status->Info,
                 Absorberbereich->Vox->Status->Info1})
            live += QRect(display->mapTo(window.get(), QPoint(0, 0)), display->size());
    };
    {
        // The inner scope removes this filter before the second log below begins with an empty
        // region.
        PaintLog log(window.get());
        for (int poll = 0; poll < 10; ++poll) {
            addDisplays();
            // The simulated clock is moved on by hand, so that the level differs from poll to
            // poll.
            port.Clock().Advance(100'000'000);
            window->Timer1Timer();
            QApplication::processEvents();
            addDisplays();
        }
        EXPECT_FALSE(log.painted.isEmpty()) << "the level moves";
        // Taking the live area from the painted one leaves what was painted elsewhere, which must
        // be nothing.
        EXPECT_TRUE((log.painted - live).isEmpty())
            << "painted outside the live displays: " << (log.painted - live).boundingRect().x() << ","
            << (log.painted - live).boundingRect().y();
    }

    PaintLog log(window.get());
    // Each display gets back the value it shows now, read from its own text. The displays must
    // show plain numbers here: toInt gives 0 for other text, which could be a change and cause a
    // repaint.
    Eingangsbereich->Pegel->SetWert(Eingangsbereich->Pegel->PegelNumAkt->text().toInt());
    GALAbereich->Prozent->SetWert(GALAbereich->Prozent->ProzentAnzeige->text().toInt());
    Absorberbereich->Vox->Status->SetWert(Absorberbereich->Vox->Status->Info->text());
    Absorberbereich->Vox->Status->SetWert1(Absorberbereich->Vox->Status->Info1->text());
    QApplication::processEvents();
    EXPECT_TRUE(log.painted.isEmpty()) << "the same values again repaint nothing";
}

} // namespace
} // namespace qxtest
