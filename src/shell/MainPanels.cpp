/*
 * Gives a panel its raised frame, fixed geometry and button colour; without autoFillBackground the
 * palette's window colour would not be painted.
 */
#include "MainPanels.h"

#include "platform/ControlStyle.h"

TMainPanel::TMainPanel(QWidget* AOwner, int Left1, int Top1, int Width1, int Height1)
    : QFrame(AOwner)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setGeometry(Left1, Top1, Width1, Height1);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, qx::kButtonFace);
    setPalette(pal);
}
