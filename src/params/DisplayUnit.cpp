#include "DisplayUnit.h"

#include "BalkenUnit.h"

#include <cmath>

namespace {

// Nearest pixel, halves to even (the default rounding mode): the colour boundaries and the level
// scale must fall on the same pixels as on every other Quietrix display.
int RoundPixels(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

// The outer panel loses 54 pixels of the given height; the white area sits 2 pixels inside.
constexpr int kHeightCut = 54;
constexpr int kInset = 2;
// The level of a full bar, in millivolts.
constexpr int kFullScale = 1057;

QFrame* MakeInnerPanel(QFrame* outer, int Width1, int Height1)
{
    auto* panel = new QFrame(outer);
    panel->setGeometry(kInset, kInset, Width1 - 2 * kInset, Height1 - kHeightCut - 2 * kInset);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::white);
    panel->setPalette(pal);
    panel->setAutoFillBackground(true);
    return panel;
}

} // namespace

TDisplay::TDisplay(QWidget* AOwner, int Left1, int Top1, int Width1, int Height1)
    : QFrame(AOwner)
    , Panel(MakeInnerPanel(this, Width1, Height1))
    , GrenzeGreenYellow(RoundPixels(Panel->height() * 225 / 1057.0))
    , GrenzeYellowRed(RoundPixels(Panel->height() * 516 / 1057.0))
    , DsplYellow(new TBalken(Panel, 0, Panel->height() - GrenzeYellowRed, Panel->width(),
                             GrenzeYellowRed - GrenzeGreenYellow, QColor(255, 192, 0)))
    , DsplRed(new TBalken(Panel, 0, 0, Panel->width(), Panel->height() - GrenzeYellowRed, QColor(255, 0, 0)))
    , DsplGreen(new TBalken(Panel, 0, Panel->height() - GrenzeGreenYellow, Panel->width(), GrenzeGreenYellow,
                            QColor(0, 255, 0)))
{
    setGeometry(Left1, Top1, Width1, Height1 - kHeightCut);
    setFixedSize(size());
    // A one-pixel lowered bevel one pixel inside the edge, framing the white area exactly.
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setFrameRect(rect().adjusted(1, 1, -1, -1));
    show();
    qx::ExposeAccessibleValue(this);
}

double TDisplay::AccessibleMaximum() const
{
    return kFullScale;
}

void TDisplay::SetBalken(int Level)
{
    // A full bar is asked for with more than any bar can take; each bar limits itself.
    constexpr int kFull = 10000;
    level_ = Level;
    announcer_.Show(Level);
    const int v = RoundPixels(Panel->height() * (Level / static_cast<double>(kFullScale)));
    if (v < GrenzeGreenYellow) {
        DsplGreen->Seth(v);
        DsplYellow->Seth(0);
        DsplRed->Seth(0);
    } else if (v < GrenzeYellowRed) {
        DsplGreen->Seth(kFull);
        DsplYellow->Seth(v - GrenzeGreenYellow);
        DsplRed->Seth(0);
    } else {
        DsplGreen->Seth(kFull);
        DsplYellow->Seth(kFull);
        DsplRed->Seth(v - GrenzeYellowRed);
    }
}
