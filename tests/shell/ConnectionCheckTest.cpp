// "Datei → Verbindung prüfen" and the status bar's "KEINE VERBINDUNG": the connection check's
// report in a text window that copies and saves it.

#include "SimPort.h"

#include "platform/MessageScript.h"
#include "shell/ConnectionReportUnit.h"
#include "shell/MainUnit.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace qxtest {
namespace {

// The window is declared last and so destroyed first, while the port and clock it was given
// pointers to still exist.
class ConnectionCheckWindow : public testing::Test {
protected:
    ConnectionCheckWindow()
    {
        // Set before the window is built, so a lookup of APPDATA during its construction finds the
        // temporary folder and not the user's own.
        qputenv("APPDATA", dir.path().toUtf8());
        window = std::make_unique<TMainForm>(
            TMainForm::Environment{&port, &port.Clock(), nullptr, dir.filePath("Qxsetup.Ini"), "sim"});
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // The report as the text window showed it; the window is closed as a person closes it.
    QString ShownReport()
    {
        QString shown;
        script.AnswerDialog([&shown](QDialog& dialog) {
            auto& report = dynamic_cast<TConnectionReport&>(dialog);
            EXPECT_EQ(report.windowTitle(), "Verbindung prüfen");
            shown = report.Report();
            return int(QDialog::Rejected);
        });
        return shown;
    }

    QTemporaryDir dir;
    qx::MessageScript script;
    SimPort port;
    std::unique_ptr<TMainForm> window;
};

// Both answers are queued before a key is pressed, because the key press leads into both dialogs
// and returns after they have closed. The first callback clicks Save, and the file dialog this
// opens takes the second answer while the first callback is still running.
TEST_F(ConnectionCheckWindow, TheFileMenuRunsTheCheckAndTheReportIsCopiedAndSaved)
{
    const QString saved = dir.filePath("bericht.txt");
    QString shown;
    QString copied;
    script.AnswerDialog([&](QDialog& dialog) {
        auto& report = dynamic_cast<TConnectionReport&>(dialog);
        shown = report.Report();
        QTest::mouseClick(report.findChild<QPushButton*>("Copy"), Qt::LeftButton);
        copied = QApplication::clipboard()->text();
        QTest::qWait(150);
        QTest::mouseClick(report.findChild<QPushButton*>("Save"), Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    script.AnswerDialog([&](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        files.selectFile(saved);
        return int(QDialog::Accepted);
    });

    // Alt+D goes to the main window, but the letter V belongs to the open menu, so the second key
    // is sent to the popup itself.
    QTest::keyClick(window.get(), Qt::Key_D, Qt::AltModifier);
    QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "Alt+D opens the file menu";
    QTest::qWait(150);
    QTest::keyClick(menu, Qt::Key_V);

    ASSERT_EQ(script.PendingAnswers(), 0u) << "the report and the file dialog were shown";
    EXPECT_TRUE(
        shown.contains("Gerät\n  ok             Der Quietrix an 0x0378 antwortet (Strobe/Acknowledge)\n"))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains("50 Austausche: keiner fehlgeschlagen"));
    EXPECT_EQ(copied, shown);
    // Opened without text mode, so the bytes are compared as they lie on disk: UTF-8 with the same
    // line ends as the string shown.
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), shown);
    EXPECT_TRUE(script.Texts().isEmpty());
}

// Where nothing answers, the status bar offers the check, and the report names the cause.
TEST_F(ConnectionCheckWindow, KeineVerbindungOffersTheCheckWithAClick)
{
    QLabel* panel = window->Status().Panel(1);
    port.SetAttached(false);
    // Calling the timer's handler directly polls the port now, without waiting for the timer.
    window->Timer1Timer();
    ASSERT_EQ(window->Status().ConnectStatus->Text(), "KEINE VERBINDUNG");
    EXPECT_EQ(panel->toolTip(), "Klicken: Verbindung prüfen");

    QString shown;
    script.AnswerDialog([&shown](QDialog& dialog) {
        shown = dynamic_cast<TConnectionReport&>(dialog).Report();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(panel, Qt::LeftButton);
    EXPECT_TRUE(shown.contains(
        "  Problem        Kein Quietrix an 0x0378: die Acknowledge-Leitung folgt dem Strobe nicht\n"
        "                 Abhilfe: Kabel, Stromversorgung des Quietrix und Basisadresse prüfen"))
        << shown.toStdString();
    EXPECT_TRUE(window->Timer1().isActive()) << "the poll goes on after the check";

    // Once connected, the panel is no button.
    port.SetAttached(true);
    window->Timer1Timer();
    ASSERT_EQ(window->Status().ConnectStatus->Text(), "VERBINDUNG HERGESTELLT");
    EXPECT_EQ(panel->toolTip(), "");
    QTest::mouseClick(panel, Qt::LeftButton);
    // The count covers the whole test: one dialog from the first click, none from the second, for
    // which no answer was queued.
    EXPECT_EQ(script.Dialogs().size(), 1u);
}

} // namespace
} // namespace qxtest

namespace qxtest {
namespace {

// Asked for while an exchange runs, the check waits for it and runs once, not once per click.
TEST_F(ConnectionCheckWindow, AskedForWhileTheLinkIsBusyItRunsOnceAfterwards)
{
    window->Timer1Timer();
    ASSERT_EQ(window->Status().ConnectStatus->Text(), "VERBINDUNG HERGESTELLT");
    QString shown;
    script.AnswerDialog([&shown](QDialog& dialog) {
        shown = dynamic_cast<TConnectionReport&>(dialog).Report();
        return int(QDialog::Rejected);
    });
    {
        // The link counts as busy for as long as this object lives, so the inner block sets the
        // length of the exchange.
        TSendReceive::Operation running(window->Link());
        window->CheckConnection();
        // Waiting runs the event loop, so a check put off by a timer or a posted event would show
        // its dialog here, before the test looks.
        QTest::qWait(150);
        window->CheckConnection();
        EXPECT_TRUE(script.Dialogs().empty()) << "no check inside a running exchange";
    }
    // No events are processed between the end of the block and this count, so the put-off check
    // has to have run by the time the operation is destroyed. Two requests give one dialog.
    EXPECT_EQ(script.Dialogs().size(), 1u);
    EXPECT_TRUE(shown.contains("Der Quietrix an 0x0378 antwortet")) << shown.toStdString();
}

} // namespace
} // namespace qxtest
