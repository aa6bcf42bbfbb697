#include "GalaDelayUnit.h"

#include "model/ParameterMap.h"

namespace GalaDelayUnit {

namespace {

const TChoiceFrameTable kTable{
    .Caption = QT_TRANSLATE_NOOP("Parameter", "Steuergeschw."),
    .Width = 94,
    .Height = 88,
    .Hint = QT_TRANSLATE_NOOP("Parameter", "Einstellung der GALA-Reaktionsgeschwindigkeit (Hilfe: Selektieren/F1)"),
    .HelpContext = 500,
    .Handler = &TWeiche::AnzeigeGalaDelay,
    .ButtonWidth = 88,
    .Buttons = {{qxmodel::CaptionOf(qxmodel::GalaSteuergeschwindigkeit, 3), 3, "Dly4"}, {qxmodel::CaptionOf(qxmodel::GalaSteuergeschwindigkeit, 2), 2, "Dly3"}, {qxmodel::CaptionOf(qxmodel::GalaSteuergeschwindigkeit, 1), 1, "Dly2"}, {qxmodel::CaptionOf(qxmodel::GalaSteuergeschwindigkeit, 0), 0, "Dly1"}},
    .NotListed = 0,
    .NothingChecked = 0,
};

} // namespace

TDelay::TDelay(QWidget* AOwner, int Left1, int Top1)
    : TChoiceFrame(AOwner, kTable, Left1, Top1)
{
}

} // namespace GalaDelayUnit
