/*
 * Declares the output range frame, which unlike the table-sized choice frames takes its size,
 * caption and handler from its owner.
 */
#pragma once

#include "ChoiceFrameUnit.h"

// The range of the output level.
class TPegelBereich : public TChoiceFrame {
    Q_OBJECT
public:
    TPegelBereich(QWidget* AOwner, TNotifyEvent Caller2, int Left1, int Top1, int Width1, int Height1,
                  const QString& Text1);

    int GetWert() const { return ReadValue(); }
    void SetWert(int value) { WriteValue(value); }
};
