#include "service/FixedFont.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace ServiceFonts {

QFont FixedPitchFont(const QString& family, int pointSize)
{
    QFont font(family);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(pointSize);
    if (QFontInfo(font).fixedPitch())
        return font;
    QFont fallback = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fallback.setPointSize(pointSize);
    return fallback;
}

} // namespace ServiceFonts
