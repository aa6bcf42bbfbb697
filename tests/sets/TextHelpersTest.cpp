/*
 * Pins down the small text functions of the set code, and the message box that beeps, by their
 * exact results. All tests but the last walk a table of inputs and expected values, and a failing
 * row names itself by its text or code. The last one queues an answer in a MessageScript, calls
 * BeepMessage and then reads the recorded request back.
 */
#include "sets/TextHelpers.h"

#include "platform/MessageScript.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(TextHelpers, StripBlanks)
{
    // Trailing blanks alone are removed: leading ones stay, and a tab stops the stripping. The
    // second function differs just where nothing is left and then gives "0".
    struct Case {
        QString text;
        QString stripped;
        QString strippedOrZero;
    };
    const Case cases[] = {
        {"   ", "", "0"},
        {"", "", "0"},
        {"  Name  ", "  Name", "  Name"},
        {"Name\t ", "Name\t", "Name\t"},
        {"a b ", "a b", "a b"},
        {"0", "0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(StripBlanks(c.text), c.stripped);
        EXPECT_EQ(StripBlanksOrZero(c.text), c.strippedOrZero);
    }
}

TEST(TextHelpers, PotiName)
{
    const std::pair<int, QString> cases[] = {
        {0, "  Ausgangspegel\r"}, {1, "  Mikrofon1\r"}, {2, "  Mikrofon2\r"}, {3, ""}, {-1, ""},
    };
    for (const auto& [poti, name] : cases)
        EXPECT_EQ(PotiName(poti), name) << poti;
}

TEST(TextHelpers, IsHexString)
{
    const std::pair<QString, bool> cases[] = {
        {"3Bc", true},
        {"0123456789abcdefABCDEF", true},
        {"37 8", false},
        {"", false},
        {"G", false},
        {"0x1F", false},
        {"-1", false},
        // digits of other scripts are digits, but no hex digits
        {QString(QChar(0xFF11)), false},
        {QString(QChar(0x0661)), false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(IsHexString(text), expected) << text.toStdString();
}

TEST(TextHelpers, HexDigitValue)
{
    // Up to code 57 the expected value is the low four bits: '!' is 33 and gives 1, '/' is 47 and
    // gives 15. Above that, letters outside A to F and a to f give 0.
    const std::pair<QChar, int> cases[] = {
        {u'0', 0}, {u'9', 9},     {u'A', 10},     {u'F', 15},     {u'a', 10},         {u'f', 15},
        {u'G', 0}, {u'g', 0},     {u'z', 0},      {u':', 0},      {u'/', 15},         {u' ', 0},
        {u'!', 1}, {QChar(0), 0}, {QChar(57), 9}, {QChar(58), 0}, {QChar(0x0130), 0}, {QChar(0x00E4), 0},
    };
    for (const auto& [c, value] : cases)
        EXPECT_EQ(HexDigitValue(c), value) << "code " << int(c.unicode());
}

// Of more than eight digits the last eight count, so "123456789" gives 0x23456789. The 32 bits are
// read as signed, which makes ffffffff -1.
TEST(TextHelpers, HexStrToInt)
{
    // clang-format off
    const std::pair<QString, std::int32_t> cases[] = {
        {"378", 888},          {"ffffffff", -1},        {"FED8", 65240},  {"", 0},
        {"0", 0},              {"7fffffff", INT32_MAX}, {"80000000", INT32_MIN},
        {"100000000", 0},      {"123456789", 0x23456789}, {"00000378", 888},
    };
    // clang-format on
    for (const auto& [text, value] : cases)
        EXPECT_EQ(HexStrToInt(text), value) << text.toStdString();
}

TEST(TextHelpers, PadLeft)
{
    struct Case {
        QString text;
        QChar fill;
        int width;
        QString expected;
    };
    // A width not above the text's length, even a negative one, returns the text uncut.
    const Case cases[] = {
        {"4096", u' ', 9, "     4096"}, {"4096", u'0', 6, "004096"}, {"4096", u' ', 4, "4096"},
        {"123456", u' ', 4, "123456"},  {"", u'*', 3, "***"},        {"x", u' ', 0, "x"},
        {"x", u' ', -2, "x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PadLeft(c.text, c.fill, c.width), c.expected) << c.text.toStdString() << " " << c.width;
}

TEST(TextHelpers, BeepMessageBeepsThenAsks)
{
    qx::MessageScript script;
    // The answer must be queued before the call, which returns it.
    script.Answer(qx::ModalResult::No);
    EXPECT_EQ(BeepMessage("Wirklich?", qx::MsgType::Confirmation, qx::Btn::Yes | qx::Btn::No, 17),
              qx::ModalResult::No);
    ASSERT_EQ(script.Messages().size(), 1u);
    const auto& message = script.Messages()[0];
    EXPECT_TRUE(message.afterBeep);
    EXPECT_EQ(message.request.text, "Wirklich?");
    EXPECT_EQ(message.request.type, qx::MsgType::Confirmation);
    EXPECT_EQ(message.request.buttons, qx::Btn::Yes | qx::Btn::No);
    EXPECT_EQ(message.request.helpContext, 17);
    EXPECT_EQ(script.Beeps(), 1);
}

} // namespace
