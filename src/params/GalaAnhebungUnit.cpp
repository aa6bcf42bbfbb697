/*
 * Describes the maximum-boost choice of GALA as one constant table and hands it to TChoiceFrame,
 * which gets nothing else but the owner and the position.
 */
#include "GalaAnhebungUnit.h"

#include "model/ParameterMap.h"

namespace {

// The buttons run from value 3 down to 0, so a list position is not the value: the first entry
// carries 3, the last 0.
const TChoiceFrameTable kTable{
    .Parameter = qxmodel::ParameterId::GalaAnhebung,
    .Caption = QT_TRANSLATE_NOOP("Parameter", "Anhebung (max.)"),
    .Width = 94,
    .Height = 88,
    .Hint = QT_TRANSLATE_NOOP("Parameter", "Einstellung der max. Lautstärkeanhebung (Hilfe: Selektieren/F1)"),
    .HelpContext = 480,
    .Handler = &TWeiche::AnzeigeGalaAnh,
    .ButtonWidth = 88,
    .Buttons = {{3, "Anh4"}, {2, "Anh3"}, {1, "Anh2"}, {0, "Anh1"}},
    .NotListed = 0,
    .NothingChecked = 0,
};

} // namespace

TAnhebung::TAnhebung(QWidget* AOwner, int Left1, int Top1)
    : TChoiceFrame(AOwner, kTable, Left1, Top1)
{
}
