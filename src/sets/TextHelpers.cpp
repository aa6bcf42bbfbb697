/*
 * Trims, pads and checks short texts, turns hex text into numbers and shows messages with a beep.
 * HexStrToInt adds up what HexDigitValue gives and reports no error, so a caller that must notice
 * bad input asks IsHexString first.
 */
#include "TextHelpers.h"

#include <cstdint>

QString StripBlanks(const QString& text)
{
    // Blanks at the front and other white space such as tabs stay.
    qsizetype length = text.size();
    while (length > 0 && text[length - 1] == u' ')
        --length;
    return text.left(length);
}

QString StripBlanksOrZero(const QString& text)
{
    const QString stripped = StripBlanks(text);
    return stripped.isEmpty() ? QStringLiteral("0") : stripped;
}

qx::ModalResult BeepMessage(const QString& text, qx::MsgType type, unsigned buttons, int helpContext)
{
    qx::Beep();
    return qx::MessageDlg(text, type, buttons, helpContext);
}

bool IsHexString(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool hex = (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f');
        if (!hex)
            return false;
    }
    return true;
}

int HexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    // Other characters below 58 give their low four bits: a blank counts as 0, a minus sign (45)
    // as 13.
    if (u < 58)
        return u & 0x0F;
    return 0;
}

std::int32_t HexStrToInt(const QString& text)
{
    // Unsigned so the 32-bit wrap beyond eight digits is defined.
    std::uint32_t sum = 0;
    std::uint32_t weight = 1;
    // Runs from the last digit, worth 1, to the first: "1F" gives 15 + 16 * 1 = 31, "FFFFFFFF"
    // gives -1.
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        sum += weight * static_cast<std::uint32_t>(HexDigitValue(text[i]));
        weight *= 16;
    }
    return static_cast<std::int32_t>(sum);
}

QString PadLeft(const QString& text, QChar fill, int width)
{
    return text.rightJustified(width, fill);
}
