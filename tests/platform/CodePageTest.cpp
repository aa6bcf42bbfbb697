/*
 * Checks the conversion between Windows-1252 bytes and Unicode text in both directions: for all
 * 256 bytes, for known characters, against the C library's converter, and for characters the code
 * page lacks.
 */
#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <cerrno>

namespace {

QByteArray AllBytes()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(static_cast<char>(b));
    return bytes;
}

TEST(CodePage, EveryByteSurvivesTheRoundTrip)
{
    const QByteArray bytes = AllBytes();
    const QString text = qx::FromCp1252(bytes);
    // One character for each byte; a dropped or doubled one would show here before the way back is
    // tested.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(qx::ToCp1252(text), bytes);
}

TEST(CodePage, KnownCharactersBothWays)
{
    struct Case {
        unsigned char byte;
        char16_t character;
    };
    // 0x80 to 0x9F is where the code page departs from Latin-1. 0x81 and 0x9D are undefined there
    // and map to the character with the same number.
    const Case cases[] = {
        {0x41, u'A'},      {0x80, u'\u20AC'}, {0x81, u'\u0081'}, {0x8A, u'\u0160'},
        {0x9D, u'\u009D'}, {0x9F, u'\u0178'}, {0xA0, u'\u00A0'}, {0xC4, u'\u00C4'},
        {0xDF, u'\u00DF'}, {0xE4, u'\u00E4'}, {0xFC, u'\u00FC'}, {0xFF, u'\u00FF'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.byte);
        const QByteArray byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(qx::FromCp1252(byte), QString(QChar(c.character)));
        EXPECT_EQ(qx::ToCp1252(QString(QChar(c.character))), byte);
    }
}

// An independent table: the C library's converter. It rejects the five undefined bytes.
TEST(CodePage, AgreesWithTheSystemConverter)
{
    const iconv_t cd = iconv_open("UTF-16LE", "WINDOWS-1252");
    if (cd == reinterpret_cast<iconv_t>(-1))
        GTEST_SKIP() << "no WINDOWS-1252 converter installed";

    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        char in = static_cast<char>(b);
        char16_t out = 0;
        // iconv advances both pointers and lowers both counts, so they are set up anew for each
        // byte.
        char* inPtr = &in;
        char* outPtr = reinterpret_cast<char*>(&out);
        size_t inLeft = 1;
        size_t outLeft = sizeof out;
        // Null buffers reset the converter, so a rejected byte can't affect the next one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const bool defined = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1);
        const QChar ours = qx::FromCp1252(QByteArray(1, in)).at(0);
        if (defined)
            EXPECT_EQ(ours.unicode(), out);
        else
            EXPECT_EQ(ours.unicode(), b) << "an undefined byte keeps its number";
    }
    iconv_close(cd);
}

TEST(CodePage, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    // The euro sign becomes 0x80 and omega a question mark. The emoji is two UTF-16 units but
    // gives a single question mark, and so does the lone surrogate 0xD800.
    const QString text =
        QStringLiteral("a\u20AC\u03A9") + QString::fromUcs4(U"\U0001F600") + u'b' + QChar(0xD800) + u'c';
    EXPECT_EQ(qx::ToCp1252(text), QByteArray("a\x80??b?c"));
}

} // namespace
