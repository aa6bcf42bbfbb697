/*
 * Provides the texts, size and values of the microphone selection frame, which TChoiceFrame turns
 * into a working control.
 */
#include "MikroAuswahlUnit.h"

#include "model/ParameterMap.h"

namespace {

// QT_TRANSLATE_NOOP only marks a text for translation and leaves the source string here. The
// lookup has to happen later, under the same context "Parameter", or it finds no translation.
const TChoiceFrameTable kTable{
    .Parameter = qxmodel::ParameterId::Mikrofonauswahl,
    .Caption = QT_TRANSLATE_NOOP("Parameter", "Mikrofonauswahl"),
    .Width = 138,
    .Height = 88,
    .Hint = QT_TRANSLATE_NOOP("Parameter",
                              "Verschaltungseigenschaften der Mikrofoneingänge (Hilfe: Selektieren/F1)"),
    .HelpContext = 330,
    .Handler = &TWeiche::AnzeigeMikroAusw,
    .ButtonWidth = 130,
    .Buttons = {{0, "Mi1"}, {1, "Mi2"}, {2, "Mi3"}, {3, "Mi4"}},
    .NotListed = 0,
    .NothingChecked = 0,
};

} // namespace

TMikrofonAusw::TMikrofonAusw(QWidget* AOwner, int Left1, int Top1)
    : TChoiceFrame(AOwner, kTable, Left1, Top1)
{
}
