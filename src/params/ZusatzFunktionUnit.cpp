/*
 * Defines the two-way Zusatzfunktion choice as a constant table that the shared choice frame is
 * built from.
 */
#include "ZusatzFunktionUnit.h"

#include "model/ParameterMap.h"

namespace {

// Each button carries its own number, so the listing order is free of it: Zus2 with 1 comes before
// Zus1 with 0.
const TChoiceFrameTable kTable{
    .Parameter = qxmodel::ParameterId::Zusatzfunktion,
    .Caption = QT_TRANSLATE_NOOP("Parameter", "Zusatzfunktion"),
    .Width = 144,
    .Height = 56,
    .Hint = QT_TRANSLATE_NOOP("Parameter", "Aktivierung der Sonderfunktion (Hilfe: Selektieren/F1)"),
    .HelpContext = 390,
    .Handler = &TWeiche::AnzeigeZusatz,
    .ButtonWidth = 138,
    .Buttons = {{1, "Zus2"}, {0, "Zus1"}},
    .NotListed = 1,
    .NothingChecked = 0,
};

} // namespace

TZusatz::TZusatz(QWidget* AOwner, int Left1, int Top1)
    : TChoiceFrame(AOwner, kTable, Left1, Top1)
{
}
