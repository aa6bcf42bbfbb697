#pragma once

class QWidget;

namespace qx {

// Widens a small fixed-size dialog so that the window manager can show its whole title next
// to its buttons; the controls keep their places. Call after the title is set.
void WidenForTitle(QWidget& window);

// The width a window needs for its title: the title in the title bar's (bold) font, plus
// room for the window's icon and buttons.
int WidthForTitle(const QWidget& window);

} // namespace qx
