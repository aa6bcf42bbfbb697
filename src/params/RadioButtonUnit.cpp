#include "RadioButtonUnit.h"

#include "FrameStyle.h"
#include "platform/ControlStyle.h"

TRButton::TRButton(QWidget* AOwner, TNotifyEvent Caller, int Left1, int Width1, int Top1,
                   const QString& Text1)
    : QRadioButton(Text1, AOwner)
{
    setGeometry(Left1, Top1, Width1, kHeight);
    // Its own weight, so that a bold area caption does not reach the button.
    setFont(qx::CaptionFont(false));
    qx::SetTextColour(this, qx::kTextBlack);
    show();
    // toggled(true) is what both a click and setChecked raise, and neither raises it for a
    // button that is already checked.
    connect(this, &QRadioButton::toggled, this, [this, Caller = std::move(Caller)](bool checked) {
        if (checked && Caller)
            Caller(this);
    });
}
