#pragma once

#include "WeichenUnit.h"
#include "platform/TrackBar.h"

#include <QString>

namespace qx {
class TMaskEdit;
}

// A level 0..63: a vertical slider with 63 at the top and a two-digit field below it, both
// always showing the same value. Every change by the user reaches Caller exactly once.
class TSchiebeRegler : public qx::TTrackBar {
    Q_OBJECT
public:
    // Create111 of the design. Level lands on AOwner as well, below the slider.
    TSchiebeRegler(QWidget* AOwner, TNotifyEvent Caller1, int Left1, int Top1, int Width1, int Height1,
                   const QString& ReglerHint, int ReglerContext, const QString& ReglerLevelHint,
                   int ReglerLevelContext);

    int GetEinstellWert() const;
    // Moves the slider, shows the number and the thumb; enabling is left to ReglerActive.
    void SetEinstellWert(int value);

    bool GetReglerActive() const;
    void SetReglerActive(bool value);

    qx::TMaskEdit* const Level;

private:
    void SliderChange();
    void LevelChange();

    TNotifyEvent Caller;
    // Set while LevelChange processes events: a slider change meanwhile only updates the
    // field, since LevelChange sends the latest value right after.
    bool sliderChangeDetached_ = false;
};

// A typed level above 63 means 63.
int LimitTo63(int value);
