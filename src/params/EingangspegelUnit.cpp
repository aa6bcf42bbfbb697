/*
 * Shows one level twice, as a number and as a bar, with controls placed directly in the owner.
 * SetWert feeds both from the same value. SetInfoActive switches all three controls, and the
 * label's enabled state is what GetInfoActive reads back.
 */
#include "EingangspegelUnit.h"

#include "DisplayUnit.h"
#include "LabelUnit.h"
#include "platform/ControlStyle.h"
#include <QCoreApplication>

namespace {

// The level a full bar shows; the number may go beyond it.
constexpr int kFullScaleMv = 1057;

} // namespace

TEingangspegel::TEingangspegel(QWidget* AOwner, int Left1, int Top1)
    : Label1(new TUserLabel(AOwner, Left1, Top1))
    , PegelNumAkt(new TUserLabel(AOwner, Left1 + 65, Top1))
    ,
    // The bar's place is fixed between the two microphone channels of the input area.
    Display(new TDisplay(AOwner, 66, 37, 16, 435))
{
    Label1->SetText(QCoreApplication::translate("EingangspegelUnit", "Pegel(mV):"));
    PegelNumAkt->CaptionedBy(Label1, 0, kFullScaleMv);
    // The bar takes the number's accessible name as it stands after CaptionedBy; a later change of
    // that name would not reach the bar.
    Display->setAccessibleName(PegelNumAkt->accessibleName());
    qx::SetHint(Label1,
                QCoreApplication::translate("EingangspegelUnit",
                                            "Pegelaussteuerungsanzeige numerisch (Hilfe: Selektieren/F1)"));
    qx::SetHint(PegelNumAkt,
                QCoreApplication::translate("EingangspegelUnit",
                                            "Pegelaussteuerunganzeige numerisch (Hilfe: Selektieren/F1)"));
    qx::SetHint(Display, QCoreApplication::translate("EingangspegelUnit",
                                                     "Pegelaussteuerungsbalken (Hilfe: Selektieren/F1)"));
}

void TEingangspegel::SetWert(int value)
{
    PegelNumAkt->SetTextUser(QString::number(value));
    // The bar stops at its full height while the number does not: 2000 is passed on as 2000, but
    // the bar is just full.
    Display->SetBalken(value);
}

bool TEingangspegel::GetInfoActive() const
{
    // Qt counts a widget as disabled while its parent is, so this gives false in a disabled owner
    // even after SetInfoActive(true).
    return Label1->isEnabled();
}

void TEingangspegel::SetInfoActive(bool value)
{
    PegelNumAkt->setVisible(value);
    Display->setVisible(value);
    Label1->setEnabled(value);
}
