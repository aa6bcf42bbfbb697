#pragma once

#include "platform/KeyOrder.h"

#include <QSlider>

namespace qx {

// A vertical VCL track bar: position 0 at the top, growing downwards (the Up and PageUp keys
// and the wheel move the thumb up, towards 0), and a thumb that can be hidden while the bar
// shows no valid position. A hidden thumb changes only the drawing.
class TTrackBar : public QSlider {
    Q_OBJECT
public:
    explicit TTrackBar(QWidget* parent = nullptr);

    bool GetSliderVisible() const { return sliderVisible_; }
    void SetSliderVisible(bool visible);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool sliderVisible_ = true;
    KeyOrder keyOrder_;
};

} // namespace qx
