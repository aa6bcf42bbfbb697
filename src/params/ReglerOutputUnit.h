#pragma once

#include <QGroupBox>
#include <QString>

class TPegelBereich;
class TSchiebeRegler;

// The output level and its range in a captioned frame.
class TReglerOutput : public QGroupBox {
    Q_OBJECT
public:
    // The frame is always 408 high; Height1 is accepted but not used.
    TReglerOutput(QWidget* AOwner, int Left1, int Top1, int Width1, int Height1, const QString& Text1);

    TSchiebeRegler* SchiebeRegler;
    TPegelBereich* PegelBereich;
};
