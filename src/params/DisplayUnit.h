#pragma once

#include "platform/Accessibility.h"

#include <QFrame>

class TBalken;

// The input level as a three-colour bar: green up to 225 mV, yellow up to 516 mV, red above,
// full at 1057 mV. A screen reader hears it as a bar of the level in millivolts.
class TDisplay : public QFrame, public qx::AccessibleValue {
    Q_OBJECT

public:
    TDisplay(QWidget* AOwner, int Left1, int Top1, int Width1, int Height1);

    void SetBalken(int Level);

    QAccessible::Role AccessibleRole() const override { return QAccessible::ProgressBar; }
    std::optional<double> AccessibleCurrent() const override { return level_; }
    double AccessibleMinimum() const override { return 0; }
    double AccessibleMaximum() const override;

    QFrame* const Panel;
    const int GrenzeGreenYellow;
    const int GrenzeYellowRed;
    // Declared in creation order: the bar created last lies on top.
    TBalken* const DsplYellow;
    TBalken* const DsplRed;
    TBalken* const DsplGreen;

private:
    int level_ = 0;
    qx::ValueAnnouncer announcer_{this};
};
