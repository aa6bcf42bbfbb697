#pragma once

#include "ChoiceFrameUnit.h"

// The largest boost GALA may apply.
class TAnhebung : public TChoiceFrame {
    Q_OBJECT
public:
    TAnhebung(QWidget* AOwner, int Left1, int Top1);

    int GetStaerke() const { return ReadValue(); }
    void SetStaerke(int value) { WriteValue(value); }
};
