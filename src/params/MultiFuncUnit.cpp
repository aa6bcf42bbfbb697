#include "MultiFuncUnit.h"

#include "model/ParameterMap.h"
#include "model/Rules.h"

#include "EingangsbereichUnit.h"
#include "FrameStyle.h"
#include "MikroAuswahlUnit.h"
#include "RadioButtonUnit.h"
#include "platform/ControlStyle.h"
#include "params/Globals.h"

#include <QCoreApplication>
#include <QPushButton>

namespace {

const TChoiceFrameTable kTable{
    .Caption = QT_TRANSLATE_NOOP("Parameter", "Multifunktionseingang"),
    .Width = 144,
    .Height = 168,
    .Hint = QT_TRANSLATE_NOOP("Parameter", "Funktionszuordnung des Multifunktionseingangs (Hilfe: Selektieren/F1)"),
    .HelpContext = 400,
    .Handler = &TWeiche::AnzeigeMultiFunc,
    .ButtonWidth = 138,
    .Buttons = {{qxmodel::CaptionOf(qxmodel::Multifunktion, 0), 0, "MF1"},
                {qxmodel::CaptionOf(qxmodel::Multifunktion, 1), 1, "MF2"},
                {qxmodel::CaptionOf(qxmodel::Multifunktion, 2), 2, "MF3"},
                {qxmodel::CaptionOf(qxmodel::Multifunktion, 3), 3, "MF4"},
                {qxmodel::CaptionOf(qxmodel::Multifunktion, 4), 4, "MF5"},
                {qxmodel::CaptionOf(qxmodel::Multifunktion, 5), 5, "MF6"},
                {qxmodel::CaptionOf(qxmodel::Multifunktion, 6), 6, "MF7"}},
    .NotListed = 1,
    .NothingChecked = 1,
};

constexpr int kMikrofonauswahl = 0;
// Height of a VCL button.
constexpr int kButtonHeight = 25;

bool MicrophoneChoiceOffered()
{
    // The input area may not exist yet while the areas are being built.
    if (!Eingangsbereich || !Eingangsbereich->MikrofonAusw)
        return true;
    qxmodel::DeviceState state;
    state.SetValue(qxmodel::Mikrofonauswahl, Eingangsbereich->MikrofonAusw->GetArt());
    return qxmodel::Rules::Enabled(state, qxmodel::Multifunktion, kMikrofonauswahl);
}

QString MFCaption(bool closed)
{
    return closed ? QCoreApplication::translate("MultiFuncUnit", "MF-Eing. Geschlossen(F5)") : QCoreApplication::translate("MultiFuncUnit", "MF-Eing. Offen (F5)");
}

} // namespace

TMultiFunc::TMultiFunc(QWidget* AOwner, int Left1, int Top1)
    : TChoiceFrame(AOwner, kTable, Left1, Top1), MFAusEin(new QPushButton(this))
{
    MFAusEin->setObjectName(QStringLiteral("MFAusEin"));
    MFAusEin->setGeometry(4, 138, 135, kButtonHeight);
    MFAusEin->setFont(qx::CaptionFont(false));
    qx::SetTextColour(MFAusEin, qx::kTextBlack);
    MFAusEin->setText(MFCaption(FMFInput));
    qx::SetHint(MFAusEin, QCoreApplication::translate("MultiFuncUnit", "Simulation des Multifunktionseingangs (Hilfe: Selektieren/F1)"));
    MFAusEin->show();
    connect(MFAusEin, &QPushButton::clicked, this, [this] { SetMFInp(!FMFInput); });
}

void TMultiFunc::SetButtonsActive(bool value)
{
    Button(kMikrofonauswahl)->setEnabled(value);
    if (!MicrophoneChoiceOffered())
        Button(kMikrofonauswahl)->setEnabled(false);
    for (TRButton* button : Buttons()) {
        if (button != Button(kMikrofonauswahl))
            button->setEnabled(value);
    }
    MFAusEin->setEnabled(value);
    SetMFInp(false);
}

void TMultiFunc::SetMFInp(bool value)
{
    FMFInput = value;
    MFAusEin->setText(MFCaption(FMFInput));
}
