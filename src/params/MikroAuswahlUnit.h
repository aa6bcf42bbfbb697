#pragma once

#include "ChoiceFrameUnit.h"

// How the two microphone inputs are combined.
class TMikrofonAusw : public TChoiceFrame {
    Q_OBJECT
public:
    TMikrofonAusw(QWidget* AOwner, int Left1, int Top1);

    int GetArt() const { return ReadValue(); }
    void SetArt(int value) { WriteValue(value); }
};
