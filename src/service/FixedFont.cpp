#include "service/FixedFont.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace ServiceFonts {

namespace {

// Monospaced faces common on Linux desktops, after the one asked for. A face a fontconfig
// alias hands out for "Courier New" may be monospaced without saying so (Noto Sans Mono), so
// the glyphs are measured rather than the face's fixed-pitch flag believed.
const QStringList& MonospacedFamilies()
{
    static const QStringList families = {
        QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
        QStringLiteral("Noto Sans Mono"),   QStringLiteral("Nimbus Mono PS"),
        QStringLiteral("Courier"),          QStringLiteral("monospace"),
    };
    return families;
}

} // namespace

bool EvenGlyphs(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(QLatin1Char('0'));
    for (const QChar c : QStringLiteral("iWm_.: ÄgD")) {
        if (metrics.horizontalAdvance(c) != width)
            return false;
    }
    return width > 0;
}

QFont FixedPitchFont(const QString& family, int pointSize)
{
    QFont font(family);
    font.setFamilies(QStringList{family} + MonospacedFamilies());
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(pointSize);
    if (EvenGlyphs(font))
        return font;
    QFont fallback = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fallback.setPointSize(pointSize);
    return fallback;
}

} // namespace ServiceFonts
