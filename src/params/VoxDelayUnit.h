#pragma once

#include "ChoiceFrameUnit.h"

namespace VoxDelayUnit {

// The VOX hold time.
class TDelay : public TChoiceFrame {
    Q_OBJECT
public:
    TDelay(QWidget* AOwner, int Left1, int Top1);

    int GetStufe() const { return ReadValue(); }
    void SetStufe(int value) { WriteValue(value); }
};

} // namespace VoxDelayUnit
