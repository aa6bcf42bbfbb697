/*
 * Sets up the choice of how GALA depends on the input level, leaving display and value handling to
 * TChoiceFrame.
 */
#include "GalaKopplungUnit.h"

#include "model/ParameterMap.h"

namespace {

// The number in each entry is the parameter's value, independent of its place: value 0 belongs to
// "Kop1", which comes last.
const TChoiceFrameTable kTable{
    .Parameter = qxmodel::ParameterId::GalaKopplung,
    .Caption = QT_TRANSLATE_NOOP("Parameter", "Kopplung"),
    .Width = 94,
    .Height = 88,
    .Hint = QT_TRANSLATE_NOOP("Parameter",
                              "Einstellung der GALA-Abhängigkeit vom Eingangspegel (Hilfe: Selektieren/F1)"),
    .HelpContext = 490,
    .Handler = &TWeiche::AnzeigeGalaKoppl,
    .ButtonWidth = 88,
    .Buttons = {{3, "Kop4"}, {2, "Kop3"}, {1, "Kop2"}, {0, "Kop1"}},
    .NotListed = 0,
    .NothingChecked = 0,
};

} // namespace

TKopplung::TKopplung(QWidget* AOwner, int Left1, int Top1)
    : TChoiceFrame(AOwner, kTable, Left1, Top1)
{
}
