#pragma once

#include "ChoiceFrameUnit.h"

// The additional function (pilot tone). It needs the VOX: with the VOX threshold "Aus" the
// model's rules lock it to "Aus".
class TZusatz : public TChoiceFrame {
    Q_OBJECT
public:
    TZusatz(QWidget* AOwner, int Left1, int Top1);

    int GetStufe() const { return ReadValue(); }
    void SetStufe(int value) { WriteValue(value); }
};
