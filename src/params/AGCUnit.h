#pragma once

#include "ChoiceFrameUnit.h"

// The automatic gain control of the output.
class TAgc : public TChoiceFrame {
    Q_OBJECT
public:
    TAgc(QWidget* AOwner, int Left1, int Top1);

    int GetAgcOut() const { return ReadValue(); }
    void SetAgcOut(int value) { WriteValue(value); }
};
