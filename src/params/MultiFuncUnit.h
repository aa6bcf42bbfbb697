#pragma once

#include "ChoiceFrameUnit.h"

class QPushButton;

// The function of the device's multi-function input, and a button that simulates the input
// itself. The model's rules offer "Mikrofonauswahl" only while both microphones are in use
// ("Mikro1 oder Mikro2").
class TMultiFunc : public TChoiceFrame {
    Q_OBJECT
public:
    TMultiFunc(QWidget* AOwner, int Left1, int Top1);

    int GetStufe() const { return ReadValue(); }
    void SetStufe(int value) { WriteValue(value); }

    // The simulated input, true = closed, kept by the model (a frame on its own has none). It
    // reaches the device with the next live-value poll; changing it sends nothing.
    bool GetMFInp() const;
    void SetMFInp(bool value);

    QPushButton* const MFAusEin;

protected:
    // The simulation button is usable with the choices; each change of use opens the input.
    void ShowActive(bool active) override;
    void ShowInput() override;
};
