#include "ZusatzFunktionUnit.h"

#include "model/ParameterMap.h"
#include "model/Rules.h"

#include "AbsorberbereichUnit.h"
#include "RadioButtonUnit.h"
#include "VoxSenseUnit.h"
#include "VoxUnit.h"
#include "params/Globals.h"

namespace {

const TChoiceFrameTable kTable{
    .Caption = QT_TRANSLATE_NOOP("Parameter", "Zusatzfunktion"),
    .Width = 144,
    .Height = 56,
    .Hint = QT_TRANSLATE_NOOP("Parameter", "Aktivierung der Sonderfunktion (Hilfe: Selektieren/F1)"),
    .HelpContext = 390,
    .Handler = &TWeiche::AnzeigeZusatz,
    .ButtonWidth = 138,
    .Buttons = {{qxmodel::CaptionOf(qxmodel::Zusatzfunktion, 1), 1, "Zus2"}, {qxmodel::CaptionOf(qxmodel::Zusatzfunktion, 0), 0, "Zus1"}},
    .NotListed = 1,
    .NothingChecked = 0,
};

bool PilotToneOffered()
{
    // The absorber area is still being built while its own frames are first enabled.
    if (!Absorberbereich || !Absorberbereich->Vox || !Absorberbereich->Vox->Sense)
        return true;
    qxmodel::DeviceState state;
    state.SetValue(qxmodel::VoxSchwelle, Absorberbereich->Vox->Sense->GetStufe());
    return qxmodel::Rules::Enabled(state, qxmodel::Zusatzfunktion, 1);
}

} // namespace

TZusatz::TZusatz(QWidget* AOwner, int Left1, int Top1)
    : TChoiceFrame(AOwner, kTable, Left1, Top1)
{
}

void TZusatz::SetButtonsActive(bool value)
{
    if (!PilotToneOffered()) {
        SetAllEnabled(false);
        SetStufe(0);
    } else {
        SetAllEnabled(value);
    }
}
