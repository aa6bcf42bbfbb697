#pragma once

#include <QGroupBox>

class TSense;
namespace VoxDelayUnit {
class TDelay;
}
namespace VoxStatusUnit {
class TStatus;
}

// The VOX settings and state inside the absorber area.
class TVox : public QGroupBox {
    Q_OBJECT
public:
    TVox(QWidget* AOwner, int Left1, int Top1);

    TSense* Sense = nullptr;
    VoxDelayUnit::TDelay* Delay = nullptr;
    VoxStatusUnit::TStatus* Status = nullptr;
};
