#include "HochpassUnit.h"

#include "model/ParameterMap.h"
#include "model/Rules.h"

#include "RadioButtonUnit.h"

namespace {

const TChoiceFrameTable kTable{
    .Caption = QT_TRANSLATE_NOOP("Parameter", "Hochpass"),
    .Width = 68,
    .Height = 88,
    .Hint = QT_TRANSLATE_NOOP("Parameter", "Hochpassfilter für beide Mikrofoneingänge (Hilfe: Selektieren/F1)"),
    .HelpContext = 320,
    .Handler = &TWeiche::AnzeigeHochpass,
    .ButtonWidth = 60,
    .Buttons = {{qxmodel::CaptionOf(qxmodel::Hochpass, 0), 0, "HP1"}, {qxmodel::CaptionOf(qxmodel::Hochpass, 1), 1, "HP2"}, {qxmodel::CaptionOf(qxmodel::Hochpass, 2), 2, "HP3"}, {qxmodel::CaptionOf(qxmodel::Hochpass, 3), 3, "HP4"}},
    .NotListed = 0,
    .NothingChecked = 0,
};

} // namespace

THochpass::THochpass(QWidget* AOwner, int Left1, int Top1)
    : TChoiceFrame(AOwner, kTable, Left1, Top1)
{
}

void THochpass::SetButtonsActive(bool value)
{
    // The rule depends on nothing else: the state is of no account.
    for (int choice = 0; choice < qxmodel::Param(qxmodel::Hochpass).count; ++choice)
        Button(choice)->setEnabled(value && qxmodel::Rules::Enabled({}, qxmodel::Hochpass, choice));
}
