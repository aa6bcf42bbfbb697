#pragma once

#include "LabelUnit.h"

// The present GALA boost in percent: this label is the caption, ProzentAnzeige the number.
class TGalaProzent : public TUserLabel {
    Q_OBJECT

public:
    TGalaProzent(QWidget* AOwner, int Left1, int Top1);

    int GetWert() const { return FWert; }
    void SetWert(int value);
    bool GetInfoActive() const;
    void SetInfoActive(bool value);

    TUserLabel* const ProzentAnzeige;

private:
    int FWert = 0;
};
