#pragma once

#include <QGroupBox>

class TMultiFunc;
class TVox;
class TWirkung;
class TZusatz;
namespace AbsorberStatusUnit {
class TStatus;
}

// The absorber area: absorber strength, VOX, additional function, multi-function input and
// the device information.
class TAbsorberbereich : public QGroupBox {
    Q_OBJECT
public:
    TAbsorberbereich(QWidget* AOwner, int Left1, int Top1);

    TWirkung* Wirkung = nullptr;
    TVox* Vox = nullptr;
    TZusatz* Zusatz = nullptr;
    TMultiFunc* MultiFunc = nullptr;
    AbsorberStatusUnit::TStatus* Status = nullptr;
};
