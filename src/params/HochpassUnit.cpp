#include "HochpassUnit.h"

#include "RadioButtonUnit.h"

namespace {

const TChoiceFrameTable kTable{
    .Caption = "Hochpass",
    .Width = 68,
    .Height = 88,
    .Hint = "Hochpassfilter für beide Mikrofoneingänge (Hilfe: Selektieren/F1)",
    .HelpContext = 320,
    .Handler = &TWeiche::AnzeigeHochpass,
    .ButtonWidth = 60,
    .Buttons = {{"7200Hz", 0, "HP1"}, {"6400Hz", 1, "HP2"}, {"3200Hz", 2, "HP3"}, {"2500Hz", 3, "HP4"}},
    .NotListed = 0,
    .NothingChecked = 0,
};

} // namespace

THochpass::THochpass(QWidget* AOwner, int Left1, int Top1)
    : TChoiceFrame(AOwner, kTable, Left1, Top1)
{
}

void THochpass::SetButtonsActive(bool value)
{
    Button(0)->setEnabled(false);
    Button(1)->setEnabled(false);
    Button(2)->setEnabled(value);
    Button(3)->setEnabled(value);
}
