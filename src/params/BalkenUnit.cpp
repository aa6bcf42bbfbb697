#include "BalkenUnit.h"

#include <QPainter>
#include <QRegion>

#include <algorithm>

TBalken::TBalken(QWidget* AOwner, int Left1, int Top1, int Width1, int Height1, const QColor& Color1)
    : QWidget(AOwner)
    , FTop(Top1)
    , FHeight(Height1)
{
    hide();
    // The widget covers every place the bar can take and paints the bar inside it: a widget
    // that moved or changed its size ten times a second would make Qt work out the window's
    // covered parts anew and repaint it from the top each time. A bar is at most its full
    // height, from the top of its extent (or from 0, where that is above its parent).
    const int bottom = std::max(Top1 + std::max(Height1, 0), std::max(Height1, 0));
    setGeometry(Left1, Top1, Width1, bottom - Top1);
    // The palette names the bar's colour; the bar paints it itself, so that no style sheet's
    // background takes its place and the level never disappears.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Color1);
    setPalette(pal);
    colour_ = Color1;
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect TBalken::BarRect() const
{
    return QRect(x(), std::max(FTop + FHeight - Fh, 0), width(), Fh);
}

void TBalken::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Above the bar lies the free part of the display, in its parent's colour.
    if (const QWidget* trough = parentWidget())
        painter.fillRect(rect(), trough->palette().brush(trough->backgroundRole()));
    painter.fillRect(BarRect().translated(-pos()), colour_);
}

void TBalken::Seth(int value)
{
    const int height = std::clamp(value, 0, std::max(FHeight, 0));
    if (height == Fh && !isHidden())
        return;
    // Only the rows between the old and the new top change colour.
    const QRect before = BarRect();
    Fh = height;
    update(QRegion(before).xored(QRegion(BarRect())).translated(-pos()));
    show();
}
