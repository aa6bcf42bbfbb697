#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace qx {

// Windows-1252, the ANSI code page of the Windows program, so that files written by either
// program read the same in the other. Every byte decodes; the five bytes Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the C1 control of the same number and
// encode back, so any byte sequence survives a round trip.
QString FromCp1252(QByteArrayView bytes);

// A character the code page lacks becomes '?' (one per character, also outside the BMP).
QByteArray ToCp1252(QStringView text);

} // namespace qx
