// The input dialog, shown for real and driven with the keyboard.

#include "platform/MessageScript.h"
#include "sets/EingabeUnit.h"
#include "sets/MaskEditUnit.h"

#include <QApplication>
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
        auto& input = dynamic_cast<TEingabe&>(shown);
        input.show();
        QApplication::setActiveWindow(&input);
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
    EXPECT_EQ(dialog.size(), QSize(300, 100));
    EXPECT_EQ(dialog.EditFeld->geometry(), QRect(10, 10, 195, 30));
    EXPECT_EQ(dialog.ButtonAccept->text(), "Übernehmen");
    EXPECT_EQ(dialog.ButtonAccept->pos(), QPoint(10, 40));
    EXPECT_EQ(dialog.ButtonAbbruch->text(), "Abbrechen");
    EXPECT_EQ(dialog.ButtonAbbruch->pos(), QPoint(90, 40));
    EXPECT_EQ(dialog.EditFeld->GetEditMask(), kNames);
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
        TEingabe dialog(nullptr, kNames);
        EXPECT_FALSE(Execute(dialog, [&cancel](TEingabe& input) {
            QTest::keyClicks(input.EditFeld, "Name");
            cancel(input);
            EXPECT_FALSE(input.isVisible());
        }));
    }
}

TEST(Eingabe, EscapeElsewhereDoesNotClose)
{
    TEingabe dialog(nullptr, QStringLiteral("99999"));
    EXPECT_TRUE(Execute(dialog, [](TEingabe& input) {
        QTest::keyClicks(input.EditFeld, "16383");
        input.ButtonAccept->setFocus();
        QTest::keyClick(input.ButtonAccept, Qt::Key_Escape);
        EXPECT_TRUE(input.isVisible());
        QTest::mouseClick(input.ButtonAccept, Qt::LeftButton);
    }));
    EXPECT_EQ(dialog.GetErgebnis(), "16383");
}

} // namespace
