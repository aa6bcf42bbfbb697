#include "VoxSenseUnit.h"

namespace {

const TChoiceFrameTable kTable{
    .Caption = "Schwelle",
    .Width = 65,
    .Height = 88,
    .Hint = "Einstellung der Vox-Schaltschwelle (Hilfe: Selektieren/F1)",
    .HelpContext = 370,
    .Handler = &TWeiche::AnzeigeVoxSense,
    .ButtonWidth = 55,
    .Buttons = {{"Hoch", 0, "VoxSense0"}, {"Mittel", 1, "VoxSense1"}, {"Niedrig", 2, "VoxSense2"}, {"Aus", 3, "VoxSense3"}},
    .NotListed = 1,
    .NothingChecked = 0,
};

} // namespace

TSense::TSense(QWidget* AOwner, int Left1, int Top1)
    : TChoiceFrame(AOwner, kTable, Left1, Top1)
{
}
