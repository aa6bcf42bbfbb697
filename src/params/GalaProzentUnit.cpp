/*
 * Shows the GALA boost as two sibling labels, a caption and a number 68 pixels to its right, both
 * children of the owner.
 */
#include "GalaProzentUnit.h"
#include <QCoreApplication>

TGalaProzent::TGalaProzent(QWidget* AOwner, int Left1, int Top1)
    : TUserLabel(AOwner, Left1, Top1)
    , ProzentAnzeige(new TUserLabel(AOwner, Left1 + 68, Top1))
{
    // The caption must have its text first: CaptionedBy reads it and drops the colon, so the
    // number is named "Anhebung(%)".
    SetText(QCoreApplication::translate("GalaProzentUnit", "Anhebung(%):"));
    ProzentAnzeige->CaptionedBy(this, 0, 100);
}

void TGalaProzent::SetWert(int value)
{
    FWert = value;
    ProzentAnzeige->SetTextUser(QString::number(value));
}

bool TGalaProzent::GetInfoActive() const
{
    // Also false while a parent widget is disabled, whatever SetInfoActive was last given.
    return isEnabled();
}

void TGalaProzent::SetInfoActive(bool value)
{
    // The number is a sibling, not a child, so disabling this label would not reach it; it is
    // hidden while the caption stays, greyed.
    ProzentAnzeige->setVisible(value);
    setEnabled(value);
}
