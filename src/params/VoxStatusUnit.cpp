/*
 * Shows a caption with two state texts to its right; the object itself is the caption, and both
 * texts are created on the same owner, so SetInfoActive switches them separately.
 */
#include "VoxStatusUnit.h"

#include <QCoreApplication>

namespace VoxStatusUnit {

TStatus::TStatus(QWidget* AOwner, int Left1, int Top1)
    : TUserLabel(AOwner, Left1, Top1)
    , Info(new TUserLabel(AOwner, Left1 + 40, Top1))
    , Info1(new TUserLabel(AOwner, Left1 + 70, Top1))
{
    SetText(QCoreApplication::translate("VoxStatusUnit", "Status:"));
    // "Status:" stands before both states, the VOX output's and the voice detector's.
    Info->CaptionedBy(this);
    Info1->CaptionedBy(this);
}

void TStatus::SetWert(const QString& value)
{
    Info->SetTextUser(value);
}

void TStatus::SetWert1(const QString& value)
{
    Info1->SetTextUser(value);
}

bool TStatus::GetInfoActive() const
{
    // Qt also reports false here while a parent widget is disabled, even after
    // SetInfoActive(true).
    return isEnabled();
}

void TStatus::SetInfoActive(bool value)
{
    // The texts vanish when inactive, while the caption stays and is only disabled.
    Info->setVisible(value);
    Info1->setVisible(value);
    setEnabled(value);
}

} // namespace VoxStatusUnit
