#include "TrackBar.h"

#include <QPainter>
#include <QStyleOptionSlider>

namespace qx {

TTrackBar::TTrackBar(QWidget* parent)
    : QSlider(Qt::Vertical, parent)
{
    setInvertedAppearance(true);
    setInvertedControls(true);
}

void TTrackBar::SetSliderVisible(bool visible)
{
    if (sliderVisible_ == visible)
        return;
    sliderVisible_ = visible;
    update();
}

void TTrackBar::keyPressEvent(QKeyEvent* event)
{
    keyOrder_.Press(event, [this](QKeyEvent* key) { QSlider::keyPressEvent(key); });
}

void TTrackBar::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);

    // A VCL track bar has a plain groove. Styles that fill the groove up to the thumb would
    // fill it from the top here, and with the thumb hidden would still give the position
    // away; so the groove is drawn as if the thumb stood at the start.
    QStyleOptionSlider groove = option;
    groove.subControls = QStyle::SC_SliderGroove;
    if (tickPosition() != NoTicks)
        groove.subControls |= QStyle::SC_SliderTickmarks;
    groove.sliderPosition = groove.minimum;
    groove.sliderValue = groove.minimum;
    style()->drawComplexControl(QStyle::CC_Slider, &groove, &painter, this);

    if (sliderVisible_) {
        option.subControls = QStyle::SC_SliderHandle;
        style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
    }
}

} // namespace qx
