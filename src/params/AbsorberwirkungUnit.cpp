/*
 * Describes the absorber strength frame as a table and leaves building, showing and changing it to
 * TChoiceFrame. The rows run from top to bottom, so value 3 has the top button and 0 the lowest.
 */
#include "AbsorberwirkungUnit.h"

#include "model/ParameterMap.h"

namespace {

const TChoiceFrameTable kTable{
    .Parameter = qxmodel::ParameterId::Absorberwirkung,
    .Caption = QT_TRANSLATE_NOOP("Parameter", "Absorberwirkung"),
    .Width = 144,
    .Height = 88,
    .Hint = QT_TRANSLATE_NOOP("Parameter", "Effektivität der Geräuschunterdrückung (Hilfe: Selektieren/F1)"),
    .HelpContext = 340,
    .Handler = &TWeiche::AnzeigeAbsWirkung,
    .ButtonWidth = 60,
    .Buttons = {{3, "Abs4"}, {2, "Abs3"}, {1, "Abs2"}, {0, "Abs1"}},
    .NotListed = 0,
    .NothingChecked = 0,
};

} // namespace

TWirkung::TWirkung(QWidget* AOwner, int Left1, int Top1)
    : TChoiceFrame(AOwner, kTable, Left1, Top1)
{
}
