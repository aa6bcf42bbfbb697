/*
 * Sends synthetic key events to a masked line edit and checks what each mask position ends up
 * holding. Text() is expected to give one character for every mask position, with a blank for an
 * empty one, while Qt's text() leaves the empty ones out. The mask is set before any text is typed
 * or written, and a field without a mask takes the characters as they come. Events are delivered
 * synchronously, so the content can be compared right after typing.
 */
#include "platform/MaskEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Typed characters as the keyboard delivers them, umlauts and other scripts included.
void Type(QWidget* edit, const QString& text)
{
    // The key code is 0 and only the event's text carries the character, so letters without a Qt
    // key of their own can be typed too. The loop sends one UTF-16 unit per press; a character
    // outside the basic plane would arrive as two halves.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &release);
    }
}

TEST(MaskEdit, TakesWhatEachPositionAdmits)
{
    struct Case {
        QString mask;
        QString typed;
        QString text; // every position, empty ones blank
    };
    // 32 positions against 33 typed characters (a to z and A to G): the last one, G, finds no
    // position left and is dropped.
    const QString names(32, u'a');
    // A refused character uses up no position: in "a b" the blank is skipped and b lands in the
    // second position, giving "ab  ".
    const Case cases[] = {
        {QStringLiteral("aaaa"), QStringLiteral("äÖß1"), QStringLiteral("äÖß1")},
        {QStringLiteral("aaaa"), QStringLiteral("a b"), QStringLiteral("ab  ")},
        {QStringLiteral("aaaa"), QStringLiteral("-_.x"), QStringLiteral("x   ")},
        // Only what Windows-1252 holds: set names become file names and tree-file lines.
        {QStringLiteral("aaaa"), QStringLiteral("Łódź"), QStringLiteral("ód  ")},
        {QStringLiteral("aaaa"), QStringLiteral("Ωμ日") + QChar(0x0661), QStringLiteral("    ")},
        {QStringLiteral("aaaa"), QStringLiteral("éÀñ9"), QStringLiteral("éÀñ9")},
        {names, QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFG"),
         QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEF")},
        {QStringLiteral("99"), QStringLiteral("123"), QStringLiteral("12")},
        {QStringLiteral("99"), QStringLiteral("a5 "), QStringLiteral("5 ")},
        {QStringLiteral("99"), QString(QChar(0x0663)) + u'7', QStringLiteral("7 ")}, // Arabic-Indic three
        {QStringLiteral("99999"), QStringLiteral("16383"), QStringLiteral("16383")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask.toStdString() + " <- " + c.typed.toStdString());
        qx::TMaskEdit edit;
        edit.SetEditMask(c.mask);
        EXPECT_EQ(edit.GetEditMask(), c.mask);
        EXPECT_EQ(edit.Text(), QString(c.mask.size(), u' ')) << "starts empty";
        Type(&edit, c.typed);
        EXPECT_EQ(edit.Text(), c.text);
        EXPECT_EQ(edit.text(), c.text.trimmed()) << "Qt's text() drops the empty positions";
    }
}

TEST(MaskEdit, TypingOverwritesAndDeletingLeavesBlanks)
{
    qx::TMaskEdit edit;
    edit.SetEditMask(QStringLiteral("aaaa"));
    edit.setText(QStringLiteral("abcd"));
    edit.setCursorPosition(1);
    Type(&edit, QStringLiteral("X"));
    EXPECT_EQ(edit.Text(), QStringLiteral("aXcd"));

    // Position 4 lies behind the last character, so Backspace takes the d; the text keeps its four
    // positions.
    edit.setCursorPosition(4);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.Text(), QStringLiteral("aXc "));
}

TEST(MaskEdit, WritingTheShownTextChangesNothing)
{
    qx::TMaskEdit edit;
    edit.SetEditMask(QStringLiteral("99"));
    int changes = 0;
    // Connected after the mask is set, so a change signalled by setting the mask is not counted.
    QObject::connect(&edit, &QLineEdit::textChanged, [&changes] { ++changes; });

    edit.SetText(QStringLiteral("5"));
    EXPECT_EQ(edit.Text(), QStringLiteral("5 "));
    EXPECT_EQ(changes, 1);
    // "5" and "5 " both stand for the text already shown, so neither may signal a change.
    edit.SetText(QStringLiteral("5"));
    edit.SetText(QStringLiteral("5 "));
    EXPECT_EQ(changes, 1);
    edit.SetText(QString());
    EXPECT_EQ(edit.Text(), QStringLiteral("  "));
    EXPECT_EQ(changes, 2);
}

TEST(MaskEdit, WithoutMaskAPlainField)
{
    qx::TMaskEdit edit;
    Type(&edit, QStringLiteral("a b-1"));
    EXPECT_EQ(edit.Text(), QStringLiteral("a b-1"));
}

} // namespace
