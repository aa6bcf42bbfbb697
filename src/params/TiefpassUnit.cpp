/*
 * Builds the choice frame for the Tiefpass parameter from one constant table, while the base class
 * does the reading, writing and reporting of the choice.
 */
#include "TiefpassUnit.h"

#include "model/ParameterMap.h"

namespace {

// Handler has to be the one that sends this same Parameter, or a choice made here would go out as
// another parameter's change.
const TChoiceFrameTable kTable{
    .Parameter = qxmodel::ParameterId::Tiefpass,
    .Caption = QT_TRANSLATE_NOOP("Parameter", "Tiefpass"),
    .Width = 66,
    .Height = 88,
    .Hint =
        QT_TRANSLATE_NOOP("Parameter", "Tiefpassfilter für beide Mikrofoneingänge (Hilfe: Selektieren/F1)"),
    .HelpContext = 310,
    .Handler = &TWeiche::AnzeigeTiefpass,
    .ButtonWidth = 60,
    .Buttons = {{3, "TP4"}, {2, "TP3"}, {1, "TP2"}, {0, "TP1"}},
    .NotListed = 0,
    .NothingChecked = 0,
};

} // namespace

TTiefpass::TTiefpass(QWidget* AOwner, int Left1, int Top1)
    : TChoiceFrame(AOwner, kTable, Left1, Top1)
{
}
