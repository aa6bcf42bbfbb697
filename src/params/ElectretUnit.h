#pragma once

#include "ChoiceFrameUnit.h"

// The electret feed of one microphone channel. Its owner sets hint and help context.
class TElectret : public TChoiceFrame {
    Q_OBJECT
public:
    TElectret(QWidget* AOwner, TNotifyEvent Caller2, int Left1, int Top1, int Width1, int Height1,
              const QString& Text1);

    int GetWert() const { return ReadValue(); }
    void SetWert(int value) { WriteValue(value); }
};
