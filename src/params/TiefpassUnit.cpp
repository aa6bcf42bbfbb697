#include "TiefpassUnit.h"

#include "model/ParameterMap.h"

namespace {

const TChoiceFrameTable kTable{
    .Caption = QT_TRANSLATE_NOOP("Parameter", "Tiefpass"),
    .Width = 66,
    .Height = 88,
    .Hint = QT_TRANSLATE_NOOP("Parameter", "Tiefpassfilter für beide Mikrofoneingänge (Hilfe: Selektieren/F1)"),
    .HelpContext = 310,
    .Handler = &TWeiche::AnzeigeTiefpass,
    .ButtonWidth = 60,
    .Buttons = {{qxmodel::CaptionOf(qxmodel::Tiefpass, 3), 3, "TP4"}, {qxmodel::CaptionOf(qxmodel::Tiefpass, 2), 2, "TP3"}, {qxmodel::CaptionOf(qxmodel::Tiefpass, 1), 1, "TP2"}, {qxmodel::CaptionOf(qxmodel::Tiefpass, 0), 0, "TP1"}},
    .NotListed = 0,
    .NothingChecked = 0,
};

} // namespace

TTiefpass::TTiefpass(QWidget* AOwner, int Left1, int Top1)
    : TChoiceFrame(AOwner, kTable, Left1, Top1)
{
}
