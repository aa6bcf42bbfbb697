#pragma once

#include <QFrame>

class TBalken;

// The input level as a three-colour bar: green up to 225 mV, yellow up to 516 mV, red above,
// full at 1057 mV.
class TDisplay : public QFrame {
    Q_OBJECT

public:
    TDisplay(QWidget* AOwner, int Left1, int Top1, int Width1, int Height1);

    void SetBalken(int Level);

    QFrame* const Panel;
    const int GrenzeGreenYellow;
    const int GrenzeYellowRed;
    // Declared in creation order: the bar created last lies on top.
    TBalken* const DsplYellow;
    TBalken* const DsplRed;
    TBalken* const DsplGreen;
};
