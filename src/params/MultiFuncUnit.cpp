/*
 * Offers seven functions for the multi-function input and adds a button that simulates the input.
 * The choices come from the table through TChoiceFrame; the simulated state lives in the model,
 * not in this class. A click writes the opposite state to the model, and ShowInput reads it back
 * into the button's caption.
 */
#include "MultiFuncUnit.h"

#include "model/ParameterMap.h"

#include "FrameStyle.h"
#include "platform/ControlStyle.h"

#include <QCoreApplication>
#include <QPushButton>

namespace {

// The seven buttons carry 0 to 6 in ascending order. The height of 168 also holds the simulation
// button, which ends at 138 + 25 = 163.
const TChoiceFrameTable kTable{
    .Parameter = qxmodel::ParameterId::Multifunktion,
    .Caption = QT_TRANSLATE_NOOP("Parameter", "Multifunktionseingang"),
    .Width = 144,
    .Height = 168,
    .Hint = QT_TRANSLATE_NOOP("Parameter",
                              "Funktionszuordnung des Multifunktionseingangs (Hilfe: Selektieren/F1)"),
    .HelpContext = 400,
    .Handler = &TWeiche::AnzeigeMultiFunc,
    .ButtonWidth = 138,
    .Buttons = {{0, "MF1"}, {1, "MF2"}, {2, "MF3"}, {3, "MF4"}, {4, "MF5"}, {5, "MF6"}, {6, "MF7"}},
    .NotListed = 1,
    .NothingChecked = 1,
};

// Height of a VCL button.
constexpr int kButtonHeight = 25;

QString MFCaption(bool closed)
{
    return closed ? QCoreApplication::translate("MultiFuncUnit", "MF-Eing. Geschlossen(F5)")
                  : QCoreApplication::translate("MultiFuncUnit", "MF-Eing. Offen (F5)");
}

} // namespace

TMultiFunc::TMultiFunc(QWidget* AOwner, int Left1, int Top1)
    : TChoiceFrame(AOwner, kTable, Left1, Top1)
    , MFAusEin(new QPushButton(this))
{
    MFAusEin->setObjectName(QStringLiteral("MFAusEin"));
    MFAusEin->setGeometry(4, 138, 135, kButtonHeight);
    MFAusEin->setFont(qx::CaptionFont(false));
    qx::SetTextColour(MFAusEin, qx::kTextBlack);
    // Without a model GetMFInp answers false, so the button then starts with the "Offen" caption.
    MFAusEin->setText(MFCaption(GetMFInp()));
    qx::SetHint(MFAusEin,
                QCoreApplication::translate("MultiFuncUnit",
                                            "Simulation des Multifunktionseingangs (Hilfe: Selektieren/F1)"));
    // A virtual call made while the base is being constructed cannot reach this class's
    // ShowActive, so the button takes its first state here.
    MFAusEin->setEnabled(Usable());
    MFAusEin->show();
    // The new state is derived from the model at each click, not from the caption, so the toggle
    // stays right when the program has changed the input meanwhile.
    connect(MFAusEin, &QPushButton::clicked, this, [this] { SetMFInp(!GetMFInp()); });
}

void TMultiFunc::ShowActive(bool active)
{
    MFAusEin->setEnabled(active);
    // Runs for both values of active, so becoming usable again never brings back an earlier closed
    // state.
    SetMFInp(false);
}

bool TMultiFunc::GetMFInp() const
{
    return ShownModel() && ShownModel()->MFInput();
}

void TMultiFunc::SetMFInp(bool value)
{
    // On a frame without a model the request is dropped.
    if (ShownModel())
        ShownModel()->SetMFInput(value);
}

void TMultiFunc::ShowInput()
{
    MFAusEin->setText(MFCaption(GetMFInp()));
}
