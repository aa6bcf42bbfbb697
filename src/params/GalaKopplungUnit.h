#pragma once

#include "ChoiceFrameUnit.h"

// How strongly GALA follows the input level.
class TKopplung : public TChoiceFrame {
    Q_OBJECT
public:
    TKopplung(QWidget* AOwner, int Left1, int Top1);

    int GetStaerke() const { return ReadValue(); }
    void SetStaerke(int value) { WriteValue(value); }
};
