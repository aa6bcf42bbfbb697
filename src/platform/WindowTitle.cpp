#include "WindowTitle.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QWidget>

namespace qx {

namespace {

// Icon, close (and on some desktops minimise and maximise) buttons and the margins.
constexpr int kDecorationWidth = 110;

} // namespace

int WidthForTitle(const QWidget& window)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + kDecorationWidth;
}

void WidenForTitle(QWidget& window)
{
    const int needed = WidthForTitle(window);
    if (needed <= window.width())
        return;
    const int grown = needed - window.width();
    const QSize size(needed, window.height());
    if (window.minimumSize() == window.maximumSize())
        window.setFixedSize(size);
    else
        window.resize(size);
    // A window placed in the middle stays there.
    window.move(window.pos() - QPoint(grown / 2, 0));
}

} // namespace qx
