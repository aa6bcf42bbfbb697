#pragma once

#include <QGroupBox>

class TAgc;
class TNormpegel;
class TReglerOutput;

// The output area: output level with its range, AGC and test-tone level.
class TAusgangsbereich : public QGroupBox {
    Q_OBJECT
public:
    TAusgangsbereich(QWidget* AOwner, int Left1, int Top1);

    TReglerOutput* ReglerOutput = nullptr;
    TAgc* Agc = nullptr;
    TNormpegel* Normpegel = nullptr;
};
