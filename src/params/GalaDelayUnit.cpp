/*
 * Supplies the table for the GALA reaction speed and passes it to TChoiceFrame. The namespace
 * keeps the short class name TDelay from clashing with another one.
 */
#include "GalaDelayUnit.h"

#include "model/ParameterMap.h"

namespace GalaDelayUnit {

namespace {

// Values fall from 3 to 0 along the list, as in the boost and coupling tables; keep each number
// with its text when reordering.
const TChoiceFrameTable kTable{
    .Parameter = qxmodel::ParameterId::GalaSteuergeschwindigkeit,
    .Caption = QT_TRANSLATE_NOOP("Parameter", "Steuergeschw."),
    .Width = 94,
    .Height = 88,
    .Hint = QT_TRANSLATE_NOOP("Parameter",
                              "Einstellung der GALA-Reaktionsgeschwindigkeit (Hilfe: Selektieren/F1)"),
    .HelpContext = 500,
    .Handler = &TWeiche::AnzeigeGalaDelay,
    .ButtonWidth = 88,
    .Buttons = {{3, "Dly4"}, {2, "Dly3"}, {1, "Dly2"}, {0, "Dly1"}},
    .NotListed = 0,
    .NothingChecked = 0,
};

} // namespace

TDelay::TDelay(QWidget* AOwner, int Left1, int Top1)
    : TChoiceFrame(AOwner, kTable, Left1, Top1)
{
}

} // namespace GalaDelayUnit
