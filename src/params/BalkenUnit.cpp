#include "BalkenUnit.h"

#include <QPainter>

#include <algorithm>

TBalken::TBalken(QWidget* AOwner, int Left1, int Top1, int Width1, int Height1, const QColor& Color1)
    : QWidget(AOwner)
    , FTop(Top1)
    , FHeight(Height1)
{
    hide();
    setGeometry(Left1, Top1, Width1, Height1);
    // The palette names the bar's colour; the bar paints it itself, so that no style sheet's
    // background takes its place and the level never disappears.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Color1);
    setPalette(pal);
    colour_ = Color1;
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TBalken::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), colour_);
}

void TBalken::Seth(int value)
{
    Fh = std::clamp(value, 0, std::max(FHeight, 0));
    setGeometry(x(), std::max(FTop + FHeight - Fh, 0), width(), Fh);
    show();
}
