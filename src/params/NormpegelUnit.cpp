/*
 * Defines the level choice for the test tones as a table of four values, 0 to 3, and builds a
 * TChoiceFrame from it.
 */
#include "NormpegelUnit.h"

#include "model/ParameterMap.h"

namespace {

// Each button is 60 wide in a frame of 84; a longer button text needs both widths checked.
const TChoiceFrameTable kTable{
    .Parameter = qxmodel::ParameterId::Messtonpegel,
    .Caption = QT_TRANSLATE_NOOP("Parameter", "Messtonpegel"),
    .Width = 84,
    .Height = 88,
    .Hint = QT_TRANSLATE_NOOP("Parameter", "Testsignal Normpegel (Hilfe: Selektieren/F1)"),
    .HelpContext = 460,
    .Handler = &TWeiche::AnzeigeNormpegel,
    .ButtonWidth = 60,
    .Buttons = {{0, "Peg1"}, {1, "Peg2"}, {2, "Peg3"}, {3, "Peg4"}},
    .NotListed = 0,
    .NothingChecked = 0,
};

} // namespace

TNormpegel::TNormpegel(QWidget* AOwner, int Left1, int Top1)
    : TChoiceFrame(AOwner, kTable, Left1, Top1)
{
}
