/*
 * Converts between Windows-1252 bytes and QString one unit at a time. Decoding indexes the table
 * for 0x80..0x9F and encoding searches the same table, so the two directions cannot drift apart.
 */
#include "CodePage.h"

#include <algorithm>
#include <array>

namespace qx {

namespace {

// 0x80..0x9F; every other byte is the Latin-1 character of the same number.
constexpr std::array<char16_t, 32> kHighControls = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

constexpr char kReplacement = '?';

char EncodeUnit(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return static_cast<char>(unit);
    const auto it = std::find(kHighControls.begin(), kHighControls.end(), unit);
    if (it == kHighControls.end())
        return kReplacement;
    // The position in the table gives the byte: U+20AC at index 0 becomes 0x80, U+0178 at index 31
    // becomes 0x9F.
    return static_cast<char>(0x80 + (it - kHighControls.begin()));
}

} // namespace

QString FromCp1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Unsigned first: where plain char is signed, 0x80 would be negative and miss the table.
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text[i] = (byte >= 0x80 && byte < 0xA0) ? QChar(kHighControls[byte - 0x80]) : QChar(byte);
    }
    return text;
}

QByteArray ToCp1252(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A surrogate pair is one character in two units, so it gives one '?' and its second unit
        // is skipped; a lone surrogate gets its '?' from EncodeUnit.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            bytes.append(kReplacement);
            ++i;
            continue;
        }
        bytes.append(EncodeUnit(c.unicode()));
    }
    return bytes;
}

} // namespace qx
