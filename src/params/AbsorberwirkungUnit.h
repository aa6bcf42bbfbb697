#pragma once

#include "ChoiceFrameUnit.h"

// The strength of the noise absorber.
class TWirkung : public TChoiceFrame {
    Q_OBJECT
public:
    TWirkung(QWidget* AOwner, int Left1, int Top1);

    int GetStaerke() const { return ReadValue(); }
    void SetStaerke(int value) { WriteValue(value); }
};
