/*
 * Sets up the Schwelle choice frame from a constant table whose handler leads a person's choice to
 * the dispatcher.
 */
#include "VoxSenseUnit.h"

#include "model/ParameterMap.h"

namespace {

// One choice can send several status words: the handler sends each word the model's request asks
// for, and its own word when there is none.
const TChoiceFrameTable kTable{
    .Parameter = qxmodel::ParameterId::VoxSchwelle,
    .Caption = QT_TRANSLATE_NOOP("Parameter", "Schwelle"),
    .Width = 65,
    .Height = 88,
    .Hint = QT_TRANSLATE_NOOP("Parameter", "Einstellung der Vox-Schaltschwelle (Hilfe: Selektieren/F1)"),
    .HelpContext = 370,
    .Handler = &TWeiche::AnzeigeVoxSense,
    .ButtonWidth = 55,
    .Buttons = {{0, "VoxSense0"}, {1, "VoxSense1"}, {2, "VoxSense2"}, {3, "VoxSense3"}},
    .NotListed = 1,
    .NothingChecked = 0,
};

} // namespace

TSense::TSense(QWidget* AOwner, int Left1, int Top1)
    : TChoiceFrame(AOwner, kTable, Left1, Top1)
{
}
