#pragma once

#include <QGroupBox>

class TEingangspegel;
class THochpass;
class TMikrofonAusw;
class TReglerIn;
class TTiefpass;

// The input area: both microphone channels, the input level, the microphone choice and the
// filters.
class TEingangsbereich : public QGroupBox {
    Q_OBJECT
public:
    TEingangsbereich(QWidget* AOwner, int Left1, int Top1);
    ~TEingangsbereich() override;

    TEingangspegel* Pegel = nullptr;
    TReglerIn* ReglerMikro1 = nullptr;
    TReglerIn* ReglerMikro2 = nullptr;
    THochpass* HochPass = nullptr;
    TTiefpass* TiefPass = nullptr;
    TMikrofonAusw* MikrofonAusw = nullptr;
};
