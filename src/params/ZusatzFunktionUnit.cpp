#include "ZusatzFunktionUnit.h"

#include "model/ParameterMap.h"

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

bool VoxSwitchedOff()
{
    // The absorber area is still being built while its own frames are first enabled.
    return Absorberbereich && Absorberbereich->Vox && Absorberbereich->Vox->Sense &&
           Absorberbereich->Vox->Sense->GetStufe() == qxmodel::kVoxAus;
}

} // namespace

TZusatz::TZusatz(QWidget* AOwner, int Left1, int Top1)
    : TChoiceFrame(AOwner, kTable, Left1, Top1)
{
}

void TZusatz::SetButtonsActive(bool value)
{
    // The pilot tone rides on the VOX output; without VOX there is nothing to add it to.
    if (VoxSwitchedOff()) {
        SetAllEnabled(false);
        SetStufe(0);
    } else {
        SetAllEnabled(value);
    }
}
