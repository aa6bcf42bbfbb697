/*
 * Checks the message functions from both ends: first with a script that answers boxes and dialogs
 * in place of a user, then with real Qt message boxes. A script is in force from its construction
 * to the end of its scope and records what the program asked. For the real boxes the fixture swaps
 * the process-wide handlers, and WhenBoxShows must be called before MessageDlg, because MessageDlg
 * returns only once the box is closed. The callback therefore runs inside that call, presses a
 * button or key, and copies out what the test compares afterwards.
 */
#include "platform/HelpViewer.h"
#include "platform/MessageBoxWidgets.h"
#include "platform/MessageScript.h"
#include "platform/ModalDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTextLayout>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

using qx::ModalResult;
using qx::MsgType;
using qx::Btn::Cancel;
using qx::Btn::Help;
using qx::Btn::No;
using qx::Btn::OK;
using qx::Btn::Yes;

// ---- the answering script -------------------------------------------------------------------

TEST(MessageScript, RecordsBoxesAndAnswersFromTheQueue)
{
    qx::MessageScript script;
    // Only one answer is queued for two boxes: the first takes No, the second finds the queue
    // empty and gets the fallback, which is what Unscripted() counts.
    script.Answer(ModalResult::No);

    qx::Beep();
    EXPECT_EQ(qx::MessageDlg("Frage?", MsgType::Confirmation, Yes | No, 120), ModalResult::No);
    EXPECT_EQ(qx::MessageDlg("Fehler", MsgType::Error, OK | Cancel), ModalResult::OK);

    ASSERT_EQ(script.Messages().size(), 2u);
    const auto& first = script.Messages()[0];
    EXPECT_EQ(first.request.text, "Frage?");
    EXPECT_EQ(first.request.type, MsgType::Confirmation);
    EXPECT_EQ(first.request.buttons, Yes | No);
    EXPECT_EQ(first.request.helpContext, 120);
    EXPECT_TRUE(first.scripted);
    EXPECT_TRUE(first.afterBeep);

    const auto& second = script.Messages()[1];
    EXPECT_EQ(second.answer, ModalResult::OK);
    EXPECT_FALSE(second.scripted);
    EXPECT_FALSE(second.afterBeep) << "the beep belonged to the first box";

    EXPECT_EQ(script.Texts(), QStringList({"Frage?", "Fehler"}));
    EXPECT_EQ(script.Beeps(), 1);
    EXPECT_EQ(script.Unscripted(), 1);
    EXPECT_EQ(script.PendingAnswers(), 0u);
}

TEST(MessageScript, FallbackAnswers)
{
    struct Case {
        // An empty fallback leaves the choice to the script's own rule, which goes by the buttons
        // offered.
        unsigned buttons;
        std::optional<ModalResult> fallback;
        ModalResult expected;
    };
    // The rule these cases pin down: Yes goes before No, and OK before Cancel before No. Help
    // alone answers nothing, so the result is None. A fallback set by the test beats the rule, as
    // Yes | No with No shows.
    const Case cases[] = {
        {Yes | No, std::nullopt, ModalResult::Yes},       {No | OK | Cancel, std::nullopt, ModalResult::OK},
        {No | Cancel, std::nullopt, ModalResult::Cancel}, {No, std::nullopt, ModalResult::No},
        {Help, std::nullopt, ModalResult::None},          {Yes | No, ModalResult::No, ModalResult::No},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buttons);
        qx::MessageScript script;
        script.SetFallbackAnswer(c.fallback);
        EXPECT_EQ(qx::MessageDlg("x", MsgType::Information, c.buttons), c.expected);
    }
}

TEST(MessageScript, NestedScriptsRestoreTheOuterOne)
{
    qx::MessageScript outer;
    {
        // The inner script lives only in this block. Its beep and its message must not reach the
        // outer one, which is in force again once the block ends and then counts exactly one of
        // each.
        qx::MessageScript inner;
        qx::Beep();
        qx::MessageDlg("inner", MsgType::Information, OK);
        EXPECT_EQ(inner.Messages().size(), 1u);
    }
    qx::Beep();
    qx::MessageDlg("outer", MsgType::Information, OK);
    EXPECT_EQ(outer.Texts(), QStringList({"outer"}));
    EXPECT_EQ(outer.Beeps(), 1);
}

TEST(MessageScript, AnswersDialogs)
{
    qx::MessageScript script;
    // The callback sets the dialog's own result with accept() and also returns the code, since the
    // test checks both result() and the value of ExecDialog.
    script.AnswerDialog([](QDialog& dialog) {
        dialog.setObjectName("filled");
        dialog.accept();
        return int(QDialog::Accepted);
    });

    QDialog first;
    first.setWindowTitle("Eingabe");
    EXPECT_EQ(qx::ExecDialog(first), QDialog::Accepted);
    EXPECT_EQ(first.objectName(), "filled");
    EXPECT_EQ(first.result(), QDialog::Accepted);

    // The one dialog answer is used up by now, so this dialog meets an empty queue.
    QDialog second;
    second.setWindowTitle("Zweiter");
    EXPECT_EQ(qx::ExecDialog(second), QDialog::Rejected) << "an unforeseen dialog is cancelled";
    EXPECT_EQ(second.result(), QDialog::Rejected);

    ASSERT_EQ(script.Dialogs().size(), 2u);
    EXPECT_EQ(script.Dialogs()[0].title, "Eingabe");
    EXPECT_TRUE(script.Dialogs()[0].scripted);
    EXPECT_EQ(script.Dialogs()[1].title, "Zweiter");
    EXPECT_FALSE(script.Dialogs()[1].scripted);
    EXPECT_EQ(script.Unscripted(), 1);
}

// ---- real message boxes ---------------------------------------------------------------------

QAbstractButton* ButtonCaptioned(QMessageBox& box, const QString& caption)
{
    // Button texts carry an ampersand before the underlined letter. It is removed from a copy, so
    // the button itself keeps its shortcut. The result is null when no caption matches.
    for (QAbstractButton* button : box.buttons())
        if (QString(button->text()).remove(QLatin1Char('&')) == caption)
            return button;
    return nullptr;
}

// Runs `act` on the first message box that shows. A box nobody handles is closed after a
// while, so a broken test fails instead of hanging.
void WhenBoxShows(std::function<void(QMessageBox&)> act)
{
    // Polling works because the modal box runs its own event loop, in which this timer still
    // fires. The timer has no parent and deletes itself on both ways out.
    auto* poll = new QTimer;
    poll->setInterval(5);
    int tries = 0;
    // The counter is captured by value in a mutable lambda: the local variable is gone when the
    // first tick comes, and each timer keeps its own count.
    QObject::connect(poll, &QTimer::timeout, [poll, act = std::move(act), tries]() mutable {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                poll->deleteLater();
                // Stopped before the callback runs, because a callback that processes events would
                // otherwise be entered again by the next tick for the same box.
                poll->stop();
                act(*box);
                return;
            }
        // Ticks come every 5 ms, so the 401st one without a visible box ends the polling after
        // about two seconds.
        if (++tries > 400) {
            ADD_FAILURE() << "no message box showed";
            poll->deleteLater();
            poll->stop();
        }
    });
    poll->start();
}

// Runs each test against the widget message boxes and puts the handlers it found back afterwards,
// so that other tests in the process keep theirs.
class WidgetMessageBox : public testing::Test {
protected:
    void SetUp() override
    {
        // The boxes are expected to show this name as their title, and the width test measures the
        // same string.
        QApplication::setApplicationDisplayName("Quietrix Setup 2010");
        // Setting a handler returns the one before it. This has to come before the widget handler
        // is installed, or that one would be saved as the previous handler.
        previousMessage_ = qx::SetMessageHandler({});
        previousBeep_ = qx::SetBeepHandler({});
        qx::InstallWidgetMessageHandler();
    }
    void TearDown() override
    {
        qx::SetMessageHandler(std::move(previousMessage_));
        qx::SetBeepHandler(std::move(previousBeep_));
    }

private:
    qx::MessageHandler previousMessage_;
    qx::BeepHandler previousBeep_;
};

TEST_F(WidgetMessageBox, GermanButtonsGiveTheirResult)
{
    struct Case {
        unsigned buttons;
        QStringList captions; // in any order
        QString press;        // empty: the Escape key
        ModalResult expected;
    };
    // Escape picks the least committing answer on offer: No for Yes | No, Cancel as soon as there
    // is one, and OK when it is the only button. A request without any buttons still gets an OK,
    // so the box can be closed.
    const std::vector<Case> cases = {
        {Yes | No, {"Ja", "Nein"}, "Nein", ModalResult::No},
        {Yes | No, {"Ja", "Nein"}, "Ja", ModalResult::Yes},
        {Yes | No, {"Ja", "Nein"}, "", ModalResult::No},
        {Yes | No | Cancel, {"Ja", "Nein", "Abbrechen"}, "", ModalResult::Cancel},
        {OK | Cancel, {"OK", "Abbrechen"}, "Abbrechen", ModalResult::Cancel},
        {OK | Help, {"OK", "Hilfe"}, "OK", ModalResult::OK},
        {OK, {"OK"}, "", ModalResult::OK},
        {0, {"OK"}, "OK", ModalResult::OK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buttons);
        QStringList captions;
        // Capturing by reference is fine here: the callback runs while MessageDlg below is still
        // waiting, so the locals of this round are alive.
        WhenBoxShows([&](QMessageBox& box) {
            for (QAbstractButton* button : box.buttons())
                captions.append(QString(button->text()).remove(QLatin1Char('&')));
            if (c.press.isEmpty()) {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(&box, &escape);
            } else if (QAbstractButton* button = ButtonCaptioned(box, c.press)) {
                button->click();
            } else {
                // The wanted caption is missing. Closing the box lets MessageDlg return, and the
                // comparisons below report the failure.
                box.done(0);
            }
        });
        EXPECT_EQ(qx::MessageDlg("Text", MsgType::Confirmation, c.buttons), c.expected);
        // Both lists are sorted because the order of the buttons depends on the platform's style.
        captions.sort();
        QStringList expected = c.captions;
        expected.sort();
        EXPECT_EQ(captions, expected);
    }
}

TEST_F(WidgetMessageBox, ShowsTitleIconAndLines)
{
    struct Case {
        MsgType type;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {MsgType::Warning, QMessageBox::Warning},         {MsgType::Error, QMessageBox::Critical},
        {MsgType::Information, QMessageBox::Information}, {MsgType::Confirmation, QMessageBox::Question},
        {MsgType::Custom, QMessageBox::NoIcon},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        QString title;
        QString text;
        QMessageBox::Icon icon{};
        // Title, text and icon are copied while the box is open and compared after it has closed.
        WhenBoxShows([&](QMessageBox& box) {
            title = box.windowTitle();
            text = box.text();
            icon = box.icon();
            ButtonCaptioned(box, "OK")->click();
        });
        // A lone carriage return and a CR LF pair each become one line feed, and the two blanks of
        // indentation stay. The "<b>" has to come through as written.
        qx::MessageDlg("Fehler bei<b>\r  Mikrofon1\r\nEnde", c.type, OK);
        EXPECT_EQ(title, "Quietrix Setup 2010");
        EXPECT_EQ(text, "Fehler bei<b>\n  Mikrofon1\nEnde");
        EXPECT_EQ(icon, c.icon);
    }
}

// With the keyboard alone: Enter takes the default button, Escape the cancelling one, and a
// button's underlined letter answers the box even without Alt, as "(J/N)" promises.
TEST_F(WidgetMessageBox, KeysAnswerTheBox)
{
    struct Case {
        unsigned buttons;
        Qt::Key key;
        ModalResult expected;
    };
    // The letters are those of the German captions: J for Ja, N for Nein and O for OK. Return on
    // Yes | No gives Yes, so Yes is the default button there.
    const Case cases[] = {
        {Yes | No, Qt::Key_Return, ModalResult::Yes}, {Yes | No, Qt::Key_Escape, ModalResult::No},
        {Yes | No, Qt::Key_J, ModalResult::Yes},      {Yes | No, Qt::Key_N, ModalResult::No},
        {OK, Qt::Key_Return, ModalResult::OK},        {OK | Cancel, Qt::Key_O, ModalResult::OK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        WhenBoxShows([&](QMessageBox& box) {
            // The event carries the lower-case letter and no modifier, as a plain key press
            // without Shift or Alt does.
            QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier,
                            QKeySequence(c.key).toString().toLower());
            // Keys go to the widget that has the focus, as they would from a keyboard, and to the
            // box itself if none has it.
            QApplication::sendEvent(box.focusWidget() ? box.focusWidget() : &box, &press);
            // The focus is asked for again for the release, since the press may have moved it. The
            // timer that follows is bound to the box, so it never fires once the box is destroyed.
            QKeyEvent release(QEvent::KeyRelease, c.key, Qt::NoModifier);
            QApplication::sendEvent(box.focusWidget() ? box.focusWidget() : &box, &release);
            // A key the box ignores must fail the case, not hang it.
            QTimer::singleShot(2000, &box, [&box] { box.done(0); });
        });
        EXPECT_EQ(qx::MessageDlg("Weiter? (J/N)", MsgType::Confirmation, c.buttons), c.expected);
    }
}

// A long question wraps between words, whatever the width of the box: "(J/N)" stays whole.
TEST_F(WidgetMessageBox, LongQuestionsKeepTheirAnswerLettersTogether)
{
    QString shown;
    QFont font;
    WhenBoxShows([&](QMessageBox& box) {
        // Qt gives the label with the message text this object name. Its text and font are what is
        // really laid out, so they are taken from here and not from the request.
        const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        shown = label ? label->text() : QString();
        font = label ? label->font() : QFont();
        ButtonCaptioned(box, "Nein")->click();
    });
    qx::MessageDlg("Prüfsummenvergleich: OK -> Datenübertragung erfolgreich.\r"
                   "Soll das neue Programm in den Flash-Speicher übertragen werden? (J/N)",
                   MsgType::Information, Yes | No);
    ASSERT_FALSE(shown.isEmpty());
    // Only the question after the last line feed is examined, because it holds the answer letters.
    const QString lastLine = shown.section(QLatin1Char('\n'), -1);
    // Lays the line out anew at widths from 60 to 699 pixels in steps of 3, which moves the break
    // through the whole sentence without needing a box of each size.
    for (int width = 60; width < 700; width += 3) {
        QTextLayout layout(lastLine, font);
        layout.beginLayout();
        // createLine() returns an invalid line once the text is used up. Each line needs its width
        // before the next is created, because the width decides where the next one starts.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(width);
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QString text = lastLine.mid(layout.lineAt(i).textStart(), layout.lineAt(i).textLength());
            // A line must hold both ends of "(J/N)" or neither; a break inside it would put "(J"
            // and "N)" on different lines and make the two sides differ.
            EXPECT_EQ(text.contains(QStringLiteral("(J")), text.contains(QStringLiteral("N)")))
                << width << ": " << text.toStdString();
        }
    }
}

// Each line of a message stays whole while the screen has room for it, so "(J/N)" never stands
// alone below its question; and a short message's box is wide enough for the whole title
// beside the title bar's icon and buttons.
TEST_F(WidgetMessageBox, LinesStayWholeAndTheTitleFits)
{
    const struct {
        const char* text;
        unsigned buttons;
        int lines;
    } cases[] = {
        {"Prüfsummenvergleich: OK -> Datenübertragung erfolgreich.\r"
         "Soll das neue Programm in den Flash-Speicher übertragen werden? (J/N)",
         Yes | No, 2},
        {"Fertig", OK, 1},
        {"Betriebsspannung fehlt!", OK, 1},
    };
    // The title is measured in bold, the wider case, and 100 pixels are added for the icon and the
    // buttons of the title bar.
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const int titleRoom =
        QFontMetrics(titleFont).horizontalAdvance(QStringLiteral("Quietrix Setup 2010")) + 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int lines = 0;
        int width = 0;
        WhenBoxShows([&](QMessageBox& box) {
            const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            // The height the label needs at its present width, divided by the line spacing, gives
            // the number of lines; the integer division drops a remainder smaller than a line.
            // Without a label the count stays 0 and the case fails.
            if (label)
                lines = label->heightForWidth(label->width()) / QFontMetrics(label->font()).lineSpacing();
            width = box.width();
            box.buttons().first()->click();
        });
        qx::MessageDlg(QString::fromUtf8(c.text), MsgType::Information, c.buttons);
        EXPECT_EQ(lines, c.lines);
        EXPECT_GE(width, titleRoom);
    }
}

TEST_F(WidgetMessageBox, HelpOpensTheTopicAndKeepsTheBoxOpen)
{
    std::vector<int> topics;
    // The handler is process-wide and refers to a local vector, so the previous one has to be put
    // back before the test ends.
    auto previousHelp = qx::SetHelpTopicHandler([&](int context) { topics.push_back(context); });
    bool openAfterHelp = false;
    WhenBoxShows([&](QMessageBox& box) {
        ButtonCaptioned(box, "Hilfe")->click();
        // Lets pending events run first, so that a close set off by the Help button would have
        // happened before visibility is read.
        QApplication::processEvents();
        openAfterHelp = box.isVisible();
        ButtonCaptioned(box, "Nein")->click();
    });

    // The help click must not count as an answer: the result comes from the later click on Nein,
    // while 4711 reaches the topic handler exactly once.
    EXPECT_EQ(qx::MessageDlg("Frage", MsgType::Confirmation, Yes | No | Help, 4711), ModalResult::No);
    EXPECT_TRUE(openAfterHelp);
    EXPECT_EQ(topics, std::vector<int>{4711});
    qx::SetHelpTopicHandler(std::move(previousHelp));
}

} // namespace
