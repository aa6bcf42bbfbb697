/*
 * Declares the choice frame for GALA's reaction speed, whose accessors pass straight to the base's
 * ReadValue and WriteValue.
 */
#pragma once

#include "ChoiceFrameUnit.h"

namespace GalaDelayUnit {

// How fast GALA reacts.
class TDelay : public TChoiceFrame {
    Q_OBJECT
public:
    TDelay(QWidget* AOwner, int Left1, int Top1);

    int GetStaerke() const { return ReadValue(); }
    void SetStaerke(int value) { WriteValue(value); }
};

} // namespace GalaDelayUnit
