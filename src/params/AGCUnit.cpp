/*
 * Describes one choice frame in a constant table and hands it to the base class, which does all
 * the work.
 */
#include "AGCUnit.h"

#include "model/ParameterMap.h"

namespace {

// QT_TRANSLATE_NOOP only marks these texts for translation; the table holds them untranslated.
const TChoiceFrameTable kTable{
    .Parameter = qxmodel::ParameterId::Agc,
    .Caption = QT_TRANSLATE_NOOP("Parameter", "AGC"),
    .Width = 84,
    .Height = 56,
    .Hint = QT_TRANSLATE_NOOP("Parameter", "AGC Ausgangspegel (Hilfe: Selektieren/F1)"),
    .HelpContext = 450,
    .Handler = &TWeiche::AnzeigeAgc,
    .ButtonWidth = 55,
    .Buttons = {{0, "AGC1"}, {1, "AGC2"}},
    .NotListed = 0,
    .NothingChecked = 0,
};

} // namespace

TAgc::TAgc(QWidget* AOwner, int Left1, int Top1)
    : TChoiceFrame(AOwner, kTable, Left1, Top1)
{
}
