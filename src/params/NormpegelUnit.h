#pragma once

#include "ChoiceFrameUnit.h"

// The level of the test tones.
class TNormpegel : public TChoiceFrame {
    Q_OBJECT
public:
    TNormpegel(QWidget* AOwner, int Left1, int Top1);

    int GetPower() const { return ReadValue(); }
    void SetPower(int value) { WriteValue(value); }
};
