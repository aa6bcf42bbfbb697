#include "GalaDelayUnit.h"

namespace GalaDelayUnit {

namespace {

const TChoiceFrameTable kTable{
    .Caption = "Steuergeschw.",
    .Width = 94,
    .Height = 88,
    .Hint = "Einstellung der GALA-Reaktionsgeschwindigkeit (Hilfe: Selektieren/F1)",
    .HelpContext = 500,
    .Handler = &TWeiche::AnzeigeGalaDelay,
    .ButtonWidth = 88,
    .Buttons = {{"Schnell+", 3, "Dly4"}, {"Schnell", 2, "Dly3"}, {"Mittel", 1, "Dly2"}, {"Langsam", 0, "Dly1"}},
    .NotListed = 0,
    .NothingChecked = 0,
};

} // namespace

TDelay::TDelay(QWidget* AOwner, int Left1, int Top1)
    : TChoiceFrame(AOwner, kTable, Left1, Top1)
{
}

} // namespace GalaDelayUnit
