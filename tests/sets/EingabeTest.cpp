// The input dialog, shown for real and driven with the keyboard.

#include "platform/MessageScript.h"
#include "sets/EingabeUnit.h"
#include "sets/MaskEditUnit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kNames(32, QLatin1Char('a'));

// Shows the dialog as Execute would, lets the user act, and gives what Execute gives.
bool Execute(TEingabe& dialog, std::function<void(TEingabe&)> user)
{
    qx::MessageScript script;
    script.AnswerDialog([&user](QDialog& shown) {
        // The cast to a reference throws if some other dialog turns up, rather than letting the
        // test act on the wrong one.
        auto& input = dynamic_cast<TEingabe&>(shown);
        input.show();
        QApplication::setActiveWindow(&input);
        // Focus checks and key handling depend on an active window. ADD_FAILURE is used because
        // the ASSERT macros return without a value, which a lambda returning a result cannot do.
        if (!QTest::qWaitForWindowActive(&input))
            ADD_FAILURE() << "dialog not active";
        user(input);
        return shown.result();
    });
    return dialog.GetExecute();
}

TEST(Eingabe, IsBuiltAsTheDesignSays)
{
    TEingabe dialog(nullptr, kNames);
    dialog.SetTitle("Parameterdatei neu erstellen");
    EXPECT_EQ(dialog.windowTitle(), "Parameterdatei neu erstellen");
    EXPECT_EQ(dialog.height(), 100);
    EXPECT_GE(dialog.width(), 300) << "wider only to show the whole title";
    EXPECT_EQ(dialog.EditFeld->geometry(), QRect(10, 10, 195, 30));
    EXPECT_EQ(dialog.ButtonAccept->text(), "Übernehmen");
    EXPECT_EQ(dialog.ButtonAccept->pos(), QPoint(10, 40));
    EXPECT_EQ(dialog.ButtonAbbruch->text(), "Abbrechen");
    EXPECT_EQ(dialog.ButtonAbbruch->pos(), QPoint(90, 40));
    EXPECT_EQ(dialog.EditFeld->GetEditMask(), kNames);
    // The order of these three checks matters: the flag is false on a new dialog and becomes true
    // only once GetErgebnis has been read, here with an empty field.
    EXPECT_FALSE(dialog.GetFehlerfrei());
    EXPECT_EQ(dialog.GetErgebnis(), "");
    EXPECT_TRUE(dialog.GetFehlerfrei());
}

TEST(Eingabe, EnterInTheFieldAcceptsAndAPrefilledNameIsReplacedByTyping)
{
    TEingabe dialog(nullptr, kNames);
    dialog.SetErgebnis("Alt");
    const bool accepted = Execute(dialog, [](TEingabe& input) {
        EXPECT_TRUE(input.EditFeld->hasFocus());
        // The selection is what makes typing replace the old name: the result is "Neu", not
        // "AltNeu".
        EXPECT_EQ(input.EditFeld->selectedText(), input.EditFeld->Text()) << "all selected";
        QTest::keyClicks(input.EditFeld, "Neu");
        QTest::keyClick(input.EditFeld, Qt::Key_Return);
    });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(dialog.GetErgebnis(), "Neu");
}

TEST(Eingabe, EscapeInTheFieldTheCloseBoxAndAbbrechenCancel)
{
    const std::function<void(TEingabe&)> cancels[] = {
        [](TEingabe& input) { QTest::keyClick(input.EditFeld, Qt::Key_Escape); },
        [](TEingabe& input) { input.close(); },
        [](TEingabe& input) { QTest::mouseClick(input.ButtonAbbruch, Qt::LeftButton); },
    };
    for (const auto& cancel : cancels) {
        // A new dialog for each way of cancelling, so no text or result carries over from the
        // round before.
        TEingabe dialog(nullptr, kNames);
        EXPECT_FALSE(Execute(dialog, [&cancel](TEingabe& input) {
            QTest::keyClicks(input.EditFeld, "Name");
            cancel(input);
            // Checked inside the callback, straight after the action, to show that the action
            // itself closed the dialog.
            EXPECT_FALSE(input.isVisible());
        }));
    }
}

TEST(Eingabe, EnterOnAFocusedButtonPressesItAndEscapeCancelsFromAnywhere)
{
    // Each case moves the focus and presses one key; accepted is what Execute must then return.
    struct Case {
        const char* what;
        std::function<void(TEingabe&)> act;
        bool accepted;
    };
    const Case cases[] = {
        {"Enter on Übernehmen",
         [](TEingabe& input) {
             input.ButtonAccept->setFocus();
             QTest::keyClick(input.ButtonAccept, Qt::Key_Return);
         },
         true},
        {"Enter on Abbrechen",
         [](TEingabe& input) {
             input.ButtonAbbruch->setFocus();
             // Key_Enter is the keypad's key, while the case above uses Key_Return, so both are
             // covered.
             QTest::keyClick(input.ButtonAbbruch, Qt::Key_Enter);
         },
         false},
        {"Escape on Übernehmen",
         [](TEingabe& input) {
             input.ButtonAccept->setFocus();
             QTest::keyClick(input.ButtonAccept, Qt::Key_Escape);
         },
         false},
        {"Escape on the dialog itself",
         [](TEingabe& input) {
             // Takes the focus away from the field, so that the dialog has to handle the key
             // without it.
             input.setFocus();
             QTest::keyClick(&input, Qt::Key_Escape);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Five mask positions, just enough for the five digits of 16383.
        TEingabe dialog(nullptr, QStringLiteral("99999"));
        EXPECT_EQ(Execute(dialog,
                          [&c](TEingabe& input) {
                              QTest::keyClicks(input.EditFeld, "16383");
                              c.act(input);
                              EXPECT_FALSE(input.isVisible()) << "closed by the key";
                          }),
                  c.accepted);
        // Holds for the cancelled cases too: cancelling changes the return value but does not
        // clear the text.
        EXPECT_EQ(dialog.GetErgebnis(), "16383");
    }
}

TEST(Eingabe, EscapeThatClosesTheFieldsContextMenuLeavesTheDialogOpen)
{
    TEingabe dialog(nullptr, kNames);
    EXPECT_TRUE(Execute(dialog, [](TEingabe& input) {
        const QPoint at(5, 5);
        QContextMenuEvent request(QContextMenuEvent::Keyboard, at, input.EditFeld->mapToGlobal(at));
        // sendEvent delivers the request before it returns, so the popup can be looked up on the
        // next line.
        QApplication::sendEvent(input.EditFeld, &request);
        QWidget* menu = QApplication::activePopupWidget();
        // A failed ASSERT leaves only this lambda; Execute still returns the dialog's result to
        // the outer EXPECT.
        ASSERT_TRUE(menu);
        // Press and release are sent separately because they reach different widgets: the press
        // closes the menu, and the release lands in the field. A keyClick would send both to the
        // menu.
        QTest::keyPress(menu, Qt::Key_Escape);
        EXPECT_FALSE(menu->isVisible());
        // The Escape's release comes to the field, which has the focus again.
        QTest::keyRelease(input.EditFeld, Qt::Key_Escape);
        EXPECT_TRUE(input.isVisible());
        // Typing and accepting still work, which shows that the stray release neither closed the
        // dialog nor left it in a cancelled state.
        QTest::keyClicks(input.EditFeld, "Neu");
        QTest::keyClick(input.EditFeld, Qt::Key_Return);
    }));
    EXPECT_EQ(dialog.GetErgebnis(), "Neu");
}

// Enter and Escape pressed in a message box, a menu or a dialog that has gone since end with
// their release in the window that has the focus next; that release is not a key of its own.
TEST(Eingabe, AKeyCountsOnlyWhereItWasPressed)
{
    TEingabe dialog(nullptr, kNames);
    EXPECT_TRUE(Execute(dialog, [](TEingabe& input) {
        // Releases with no press before them, as left over from a window that has closed. Neither
        // may accept or cancel.
        QTest::keyRelease(input.EditFeld, Qt::Key_Return);
        QTest::keyRelease(input.EditFeld, Qt::Key_Escape);
        EXPECT_TRUE(input.isVisible()) << "the field";
        input.setFocus();
        // Without the focus on the dialog itself, the next release would not test what its message
        // says.
        ASSERT_EQ(QApplication::focusWidget(), &input);
        QTest::keyRelease(&input, Qt::Key_Return);
        EXPECT_TRUE(input.isVisible()) << "the dialog itself";
        // A complete press and release, here with the space bar, does count. It is also what makes
        // Execute return true, as nothing before it closed the dialog.
        QTest::keyClick(&input, Qt::Key_Space);
        EXPECT_FALSE(input.isVisible()) << "a key pressed and released on the dialog accepts";
    }));
}

} // namespace
