#pragma once

#include <QGroupBox>

class TUserLabel;

namespace AbsorberStatusUnit {

// The device's program version, module version and serial number; the device link and the
// service functions write the value labels directly.
class TStatus : public QGroupBox {
    Q_OBJECT

    // Ahead of the values, so that each caption is created before its value.
    TUserLabel* const Programmversion;
    TUserLabel* const Modulversion;
    TUserLabel* const Seriennummer;

public:
    TStatus(QWidget* AOwner, int Left1, int Top1);

    bool GetInfoActive1() const;
    void SetInfoActive1(bool value);

    TUserLabel* const ProgrammversionNr;
    TUserLabel* const ModulversionNr;
    TUserLabel* const SerienNr1;
};

} // namespace AbsorberStatusUnit
