#pragma once

#include <QIcon>
#include <QPixmap>

// The program's own pictures, built into it from the files in src/shell/pictures and
// desktop/icons (their SVG sources lie beside them; scripts/render-pictures.sh makes the PNGs).

// The application icon in every size the desktop asks for: window, About box, task bar.
QIcon ApplicationIcon();
// The drawing of the device beside the About box's texts.
QPixmap DevicePicture();
// The small logo above them.
QPixmap LogoPicture();
