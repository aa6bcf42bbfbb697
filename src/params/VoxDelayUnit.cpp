/*
 * Describes the Haltezeit choice as a constant table and hands it to the shared choice frame,
 * which supplies the behaviour behind GetStufe and SetStufe.
 */
#include "VoxDelayUnit.h"

#include "model/ParameterMap.h"

namespace VoxDelayUnit {

namespace {

// QT_TRANSLATE_NOOP only marks the texts for translation and leaves them German here; the lookup
// has to happen where they are shown, under the same context "Parameter".
const TChoiceFrameTable kTable{
    .Parameter = qxmodel::ParameterId::VoxHaltezeit,
    .Caption = QT_TRANSLATE_NOOP("Parameter", "Haltezeit"),
    .Width = 75,
    .Height = 88,
    .Hint = QT_TRANSLATE_NOOP("Parameter", "Einstellung der Vox-Haltezeit (Hilfe: Selektieren/F1)"),
    .HelpContext = 380,
    .Handler = &TWeiche::AnzeigeVoxDelay,
    .ButtonWidth = 69,
    .Buttons = {{3, "VoxDelay3"}, {2, "VoxDelay2"}, {1, "VoxDelay1"}, {0, "VoxDelay0"}},
    .NotListed = 1,
    .NothingChecked = 0,
};

} // namespace

TDelay::TDelay(QWidget* AOwner, int Left1, int Top1)
    : TChoiceFrame(AOwner, kTable, Left1, Top1)
{
}

} // namespace VoxDelayUnit
