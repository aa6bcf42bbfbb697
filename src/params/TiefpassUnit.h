#pragma once

#include "ChoiceFrameUnit.h"

// The low-pass filter of both microphone inputs.
class TTiefpass : public TChoiceFrame {
    Q_OBJECT
public:
    TTiefpass(QWidget* AOwner, int Left1, int Top1);

    int GetGrenze() const { return ReadValue(); }
    void SetGrenze(int value) { WriteValue(value); }
};
