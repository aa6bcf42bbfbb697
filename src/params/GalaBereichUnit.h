#pragma once

#include <QGroupBox>

class TAnhebung;
class TGalaProzent;
class TKopplung;
namespace GalaDelayUnit {
class TDelay;
}

// The GALA area: the present boost and the three GALA settings.
class TGALAbereich : public QGroupBox {
    Q_OBJECT
public:
    TGALAbereich(QWidget* AOwner, int Left1, int Top1);

    TGalaProzent* Prozent = nullptr;
    TAnhebung* Anhebung = nullptr;
    TKopplung* Kopplung = nullptr;
    GalaDelayUnit::TDelay* Delay = nullptr;
};
