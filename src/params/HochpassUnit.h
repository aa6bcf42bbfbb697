#pragma once

#include "ChoiceFrameUnit.h"

// The high-pass filter of both microphone inputs. "7200Hz" and "6400Hz" can be shown when the
// device or a stored set holds them, but the model's rules never offer them.
class THochpass : public TChoiceFrame {
    Q_OBJECT
public:
    THochpass(QWidget* AOwner, int Left1, int Top1);

    int GetGrenze() const { return ReadValue(); }
    void SetGrenze(int value) { WriteValue(value); }
};
