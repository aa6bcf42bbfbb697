#include "GalaKopplungUnit.h"

namespace {

const TChoiceFrameTable kTable{
    .Caption = "Kopplung",
    .Width = 94,
    .Height = 88,
    .Hint = "Einstellung der GALA-Abhängigkeit vom Eingangspegel (Hilfe: Selektieren/F1)",
    .HelpContext = 490,
    .Handler = &TWeiche::AnzeigeGalaKoppl,
    .ButtonWidth = 88,
    .Buttons = {{"Groß+", 3, "Kop4"}, {"Groß", 2, "Kop3"}, {"Mittel", 1, "Kop2"}, {"Klein", 0, "Kop1"}},
    .NotListed = 0,
    .NothingChecked = 0,
};

} // namespace

TKopplung::TKopplung(QWidget* AOwner, int Left1, int Top1)
    : TChoiceFrame(AOwner, kTable, Left1, Top1)
{
}
