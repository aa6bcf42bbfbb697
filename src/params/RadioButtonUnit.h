#pragma once

#include "WeichenUnit.h"

#include <QRadioButton>
#include <QString>

// One choice of a choice frame. Becoming checked raises Caller with the button as sender,
// whether the user checked it or the program did; a button that is already checked raises
// nothing. The program may check a disabled button.
class TRButton : public QRadioButton {
    Q_OBJECT
public:
    // Height of a VCL radio button; the frames' 16-pixel spacing relies on it.
    static constexpr int kHeight = 17;

    TRButton(QWidget* AOwner, TNotifyEvent Caller, int Left1, int Width1, int Top1, const QString& Text1);
};
