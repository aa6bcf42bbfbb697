#pragma once

#include <QFont>
#include <QString>

namespace ServiceFonts {

// The named fixed-pitch face where it is installed, else the system's fixed-pitch face, so
// that columns of numbers stay aligned either way.
QFont FixedPitchFont(const QString& family, int pointSize = 9);

} // namespace ServiceFonts
