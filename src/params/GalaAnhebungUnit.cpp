#include "GalaAnhebungUnit.h"

namespace {

const TChoiceFrameTable kTable{
    .Caption = "Anhebung (max.)",
    .Width = 94,
    .Height = 88,
    .Hint = "Einstellung der max. Lautstärkeanhebung (Hilfe: Selektieren/F1)",
    .HelpContext = 480,
    .Handler = &TWeiche::AnzeigeGalaAnh,
    .ButtonWidth = 88,
    .Buttons = {{"+20dB", 3, "Anh4"}, {"+12dB", 2, "Anh3"}, {"+ 6dB", 1, "Anh2"}, {"  0dB", 0, "Anh1"}},
    .NotListed = 0,
    .NothingChecked = 0,
};

} // namespace

TAnhebung::TAnhebung(QWidget* AOwner, int Left1, int Top1)
    : TChoiceFrame(AOwner, kTable, Left1, Top1)
{
}
