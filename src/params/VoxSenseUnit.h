#pragma once

#include "ChoiceFrameUnit.h"

// The VOX switching threshold; "Aus" switches the VOX off.
class TSense : public TChoiceFrame {
    Q_OBJECT
public:
    TSense(QWidget* AOwner, int Left1, int Top1);

    int GetStufe() const { return ReadValue(); }
    void SetStufe(int value) { WriteValue(value); }
};
