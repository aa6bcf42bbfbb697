#include "MikroAuswahlUnit.h"

namespace {

const TChoiceFrameTable kTable{
    .Caption = "Mikrofonauswahl",
    .Width = 138,
    .Height = 88,
    .Hint = "Verschaltungseigenschaften der Mikrofoneingänge (Hilfe: Selektieren/F1)",
    .HelpContext = 330,
    .Handler = &TWeiche::AnzeigeMikroAusw,
    .ButtonWidth = 130,
    .Buttons = {{"Mikro1 oder Mikro2", 0, "Mi1"},
                {"Mikro1", 1, "Mi2"},
                {"Mikro2", 2, "Mi3"},
                {"Mikro1 und Mikro2", 3, "Mi4"}},
    .NotListed = 0,
    .NothingChecked = 0,
};

} // namespace

TMikrofonAusw::TMikrofonAusw(QWidget* AOwner, int Left1, int Top1)
    : TChoiceFrame(AOwner, kTable, Left1, Top1)
{
}
