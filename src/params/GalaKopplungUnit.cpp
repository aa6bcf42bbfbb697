#include "GalaKopplungUnit.h"

#include "model/ParameterMap.h"

namespace {

const TChoiceFrameTable kTable{
    .Caption = QT_TRANSLATE_NOOP("Parameter", "Kopplung"),
    .Width = 94,
    .Height = 88,
    .Hint = QT_TRANSLATE_NOOP("Parameter", "Einstellung der GALA-Abhängigkeit vom Eingangspegel (Hilfe: Selektieren/F1)"),
    .HelpContext = 490,
    .Handler = &TWeiche::AnzeigeGalaKoppl,
    .ButtonWidth = 88,
    .Buttons = {{qxmodel::CaptionOf(qxmodel::GalaKopplung, 3), 3, "Kop4"}, {qxmodel::CaptionOf(qxmodel::GalaKopplung, 2), 2, "Kop3"}, {qxmodel::CaptionOf(qxmodel::GalaKopplung, 1), 1, "Kop2"}, {qxmodel::CaptionOf(qxmodel::GalaKopplung, 0), 0, "Kop1"}},
    .NotListed = 0,
    .NothingChecked = 0,
};

} // namespace

TKopplung::TKopplung(QWidget* AOwner, int Left1, int Top1)
    : TChoiceFrame(AOwner, kTable, Left1, Top1)
{
}
