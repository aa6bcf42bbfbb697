#include "VoxDelayUnit.h"

namespace VoxDelayUnit {

namespace {

const TChoiceFrameTable kTable{
    .Caption = "Haltezeit",
    .Width = 75,
    .Height = 88,
    .Hint = "Einstellung der Vox-Haltezeit (Hilfe: Selektieren/F1)",
    .HelpContext = 380,
    .Handler = &TWeiche::AnzeigeVoxDelay,
    .ButtonWidth = 69,
    .Buttons = {{"11000ms", 3, "VoxDelay3"}, {"3300ms", 2, "VoxDelay2"}, {"1100ms", 1, "VoxDelay1"}, {"330ms", 0, "VoxDelay0"}},
    .NotListed = 1,
    .NothingChecked = 0,
};

} // namespace

TDelay::TDelay(QWidget* AOwner, int Left1, int Top1)
    : TChoiceFrame(AOwner, kTable, Left1, Top1)
{
}

} // namespace VoxDelayUnit
