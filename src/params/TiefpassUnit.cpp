#include "TiefpassUnit.h"

namespace {

const TChoiceFrameTable kTable{
    .Caption = "Tiefpass",
    .Width = 66,
    .Height = 88,
    .Hint = "Tiefpassfilter für beide Mikrofoneingänge (Hilfe: Selektieren/F1)",
    .HelpContext = 310,
    .Handler = &TWeiche::AnzeigeTiefpass,
    .ButtonWidth = 60,
    .Buttons = {{"324Hz", 3, "TP4"}, {"216Hz", 2, "TP3"}, {"108Hz", 1, "TP2"}, {" 40Hz", 0, "TP1"}},
    .NotListed = 0,
    .NothingChecked = 0,
};

} // namespace

TTiefpass::TTiefpass(QWidget* AOwner, int Left1, int Top1)
    : TChoiceFrame(AOwner, kTable, Left1, Top1)
{
}
