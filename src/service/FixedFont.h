#pragma once

#include <QFont>
#include <QString>

namespace ServiceFonts {

// The named fixed-pitch face where it is installed, else a monospaced face of the machine,
// else the system's fixed-pitch face, so that columns of numbers stay aligned either way.
QFont FixedPitchFont(const QString& family, int pointSize = 9);

// Every glyph of the font as wide as the next: digits, letters, blanks and umlauts.
bool EvenGlyphs(const QFont& font);

} // namespace ServiceFonts
