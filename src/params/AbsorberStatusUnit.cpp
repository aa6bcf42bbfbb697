/*
 * Lays out a framed block of three rows, each a fixed caption with a value label beside it. The
 * constructor fills in the captions and ties each value to its caption, but gives the values no
 * text. SetInfoActive1 switches the block between active and inactive, and GetInfoActive1 reads
 * that state back from a caption instead of a separate flag.
 */
#include "AbsorberStatusUnit.h"

#include "FrameStyle.h"

#include "LabelUnit.h"
#include "platform/ControlStyle.h"
#include <QCoreApplication>

namespace AbsorberStatusUnit {

namespace {

constexpr int kCaptionLeft = 5;
constexpr int kValueLeft = 95;
// One entry per row, shared by caption and value so that both stay on the same line.
constexpr int kTops[] = {15, 30, 45};

} // namespace

TStatus::TStatus(QWidget* AOwner, int Left1, int Top1)
    : QGroupBox(AOwner)
    , Programmversion(new TUserLabel(this, kCaptionLeft, kTops[0]))
    , Modulversion(new TUserLabel(this, kCaptionLeft, kTops[1]))
    , Seriennummer(new TUserLabel(this, kCaptionLeft, kTops[2]))
    , ProgrammversionNr(new TUserLabel(this, kValueLeft, kTops[0]))
    , ModulversionNr(new TUserLabel(this, kValueLeft, kTops[1]))
    , SerienNr1(new TUserLabel(this, kValueLeft, kTops[2]))
{
    StyleCaptionFrame(this, QCoreApplication::translate("AbsorberStatusUnit", "Geräteinformationen"), false,
                      Left1, Top1, 144, 88);
    qx::SetHint(this, QCoreApplication::translate("AbsorberStatusUnit",
                                                  "Verschiedene Ausgabestände (Hilfe: Selektieren/F1)"));

    Programmversion->SetText(QCoreApplication::translate("AbsorberStatusUnit", "Programmversion:"));
    Modulversion->SetText(QCoreApplication::translate("AbsorberStatusUnit", "Modulversion:"));
    Seriennummer->SetText(QCoreApplication::translate("AbsorberStatusUnit", "Seriennummer:"));
    ProgrammversionNr->CaptionedBy(Programmversion);
    ModulversionNr->CaptionedBy(Modulversion);
    SerienNr1->CaptionedBy(Seriennummer);
    // Qt keeps a child hidden if it is created after its parent became visible, unless it is shown
    // explicitly.
    show();
}

bool TStatus::GetInfoActive1() const
{
    // isEnabled also gives false while a parent widget is disabled.
    return Programmversion->isEnabled();
}

void TStatus::SetInfoActive1(bool value)
{
    // Values disappear while captions only turn grey; the text of the values is not cleared here.
    for (TUserLabel* label : {ProgrammversionNr, ModulversionNr, SerienNr1})
        label->setVisible(value);
    for (TUserLabel* label : {Programmversion, Modulversion, Seriennummer})
        label->setEnabled(value);
}

} // namespace AbsorberStatusUnit
