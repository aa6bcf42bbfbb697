#pragma once

#include "WeichenUnit.h"
#include "model/DeviceModel.h"
#include "platform/Accessibility.h"
#include "platform/TrackBar.h"

#include <QString>

namespace qx {
class TMaskEdit;
}

// A level 0..63: a vertical slider with 63 at the top and a two-digit field below it, both
// always showing the same value. Every change by the user reaches Caller exactly once. Bound
// to a level of the model of the area it is placed in (View), it shows the model's value and
// state of use without calling Caller, and a person's change goes to the model as a request
// first. A screen reader hears the level the field shows, 0 to 63, not the track's inverted
// position, and no level while the thumb is hidden and the field empty.
class TSchiebeRegler : public qx::TTrackBar, public qx::AccessibleValue {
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

    ~TSchiebeRegler() override;
    void View(qxmodel::ParameterId parameter);
    qxmodel::ParameterId Parameter() const { return parameter_; }

    // The slider and its field are heard by the caption of the level they set.
    void SetCaption(const QString& caption);

    QAccessible::Role AccessibleRole() const override { return QAccessible::Slider; }
    std::optional<double> AccessibleCurrent() const override;
    double AccessibleMinimum() const override { return 0; }
    double AccessibleMaximum() const override;
    void SetAccessibleCurrent(double value) override;

private:
    void SliderChange();
    void LevelChange();
    // A change by the user (or through EinstellWert): to the model, then to Caller.
    void Changed();
    void Observe(qxmodel::DeviceModel::What what, qxmodel::ParameterId id);

    qxmodel::DeviceModel* model_ = nullptr;
    qxmodel::ParameterId parameter_ = qxmodel::ParameterId::Ausgang;
    int observer_ = -1;
    // Set while the model's value or state of use is shown: nothing of it is a change.
    bool showing_ = false;
    bool shownActive_ = false;

    TNotifyEvent Caller;
    // Set while LevelChange processes events: a slider change meanwhile only updates the
    // field, since LevelChange sends the latest value right after.
    bool sliderChangeDetached_ = false;
};
