/*
 * Fixes the size of the panel for each area, leaving owner and position to the caller.
 */
#pragma once

#include <QFrame>

// The plain panels that carry the four areas to the right of the tree.
class TMainPanel : public QFrame {
    Q_OBJECT
public:
    TMainPanel(QWidget* AOwner, int Left1, int Top1, int Width1, int Height1);
};

class TEingangsPanel final : public TMainPanel {
    Q_OBJECT
public:
    // The widths tie in with the positions TMainForm uses: 272 + 160 = 432, and the next panel
    // starts at 454, a gap of 22 pixels. Widening one means moving those to its right.
    TEingangsPanel(QWidget* AOwner, int Left1, int Top1)
        : TMainPanel(AOwner, Left1, Top1, 160, 610)
    {
    }
};

class TAbsorberPanel final : public TMainPanel {
    Q_OBJECT
public:
    TAbsorberPanel(QWidget* AOwner, int Left1, int Top1)
        : TMainPanel(AOwner, Left1, Top1, 166, 610)
    {
    }
};

class TAusgangsPanel final : public TMainPanel {
    Q_OBJECT
public:
    TAusgangsPanel(QWidget* AOwner, int Left1, int Top1)
        : TMainPanel(AOwner, Left1, Top1, 106, 610)
    {
    }
};

class TGalaPanel final : public TMainPanel {
    Q_OBJECT
public:
    TGalaPanel(QWidget* AOwner, int Left1, int Top1)
        : TMainPanel(AOwner, Left1, Top1, 116, 325)
    {
    }
};
