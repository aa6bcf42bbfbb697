#pragma once

#include "WeichenUnit.h"

#include <QGroupBox>
#include <QString>

class TElectret;
class TSchiebeRegler;

// One microphone channel: its level and its electret feed in a captioned frame.
class TReglerIn : public QGroupBox {
    Q_OBJECT
public:
    // The frame is Height1 - 34 high; Caller1 serves the slider, Caller2 the electret frame.
    TReglerIn(QWidget* AOwner, TNotifyEvent Caller1, TNotifyEvent Caller2, int Left1, int Top1, int Width1,
              int Height1, const QString& Text1, const QString& ReglerHint, int ReglerContext,
              const QString& ReglerLevelHint, int ReglerLevelContext, const QString& ElectretHint,
              int ElectretContext);

    TSchiebeRegler* SchiebeRegler;
    TElectret* Electret;
};
