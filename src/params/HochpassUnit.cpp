/*
 * Configures the choice frame of the microphone high-pass filter through a constant table; the
 * constructor adds just owner and position.
 */
#include "HochpassUnit.h"

#include "model/ParameterMap.h"

namespace {

// All four values 0 to 3 keep a button, including those the model's rules never offer, so that one
// held by the device can still be shown.
const TChoiceFrameTable kTable{
    .Parameter = qxmodel::ParameterId::Hochpass,
    .Caption = QT_TRANSLATE_NOOP("Parameter", "Hochpass"),
    .Width = 68,
    .Height = 88,
    .Hint =
        QT_TRANSLATE_NOOP("Parameter", "Hochpassfilter für beide Mikrofoneingänge (Hilfe: Selektieren/F1)"),
    .HelpContext = 320,
    .Handler = &TWeiche::AnzeigeHochpass,
    .ButtonWidth = 60,
    .Buttons = {{0, "HP1"}, {1, "HP2"}, {2, "HP3"}, {3, "HP4"}},
    .NotListed = 0,
    .NothingChecked = 0,
};

} // namespace

THochpass::THochpass(QWidget* AOwner, int Left1, int Top1)
    : TChoiceFrame(AOwner, kTable, Left1, Top1)
{
}
