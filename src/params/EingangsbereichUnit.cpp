/*
 * Builds the input area: two microphone channels side by side, the level display between them, and
 * the microphone choice and the two filters below. Both channels come from the same class and are
 * told apart here, by the handlers and texts passed in, by their object names and by the parameter
 * that View gives their controls. Pegel is the one part that is no child widget, so the destructor
 * deletes it.
 */
#include "EingangsbereichUnit.h"

#include "EingangspegelUnit.h"
#include "ElectretUnit.h"
#include "FrameStyle.h"
#include "HochpassUnit.h"
#include "MikroAuswahlUnit.h"
#include "ReglerInputUnit.h"
#include "SchiebereglerUnit.h"
#include "TiefpassUnit.h"
#include "WeichenUnit.h"
#include "platform/MaskEdit.h"
#include <QCoreApplication>

namespace {

constexpr int kWidth = 150;
constexpr int kHeight = 600;
constexpr int kChannelWidth = 55;
// The channels leave the lower part of the area to the choice frames.
constexpr int kChannelHeight1 = kHeight - 181;

// The names the main window's focus commands look for.
void NameChannel(TReglerIn* channel, const QString& name)
{
    // The parts take the channel's name as a prefix, as in ReglerMikro2.Level, so the same part
    // has a different name in each channel.
    channel->setObjectName(name);
    channel->SchiebeRegler->setObjectName(name + QStringLiteral(".SchiebeRegler"));
    channel->SchiebeRegler->Level->setObjectName(name + QStringLiteral(".Level"));
    channel->Electret->setObjectName(name + QStringLiteral(".Electret"));
}

} // namespace

TEingangsbereich::TEingangsbereich(QWidget* AOwner, int Left1, int Top1)
    : QGroupBox(AOwner)
{
    setObjectName(QStringLiteral("Eingangsbereich"));
    StyleAreaFrame(this, QCoreApplication::translate("EingangsbereichUnit", "Eingang"), Left1, Top1, kWidth,
                   kHeight);

    // By the widths passed, this channel spans 6 to 61 and the second starts at 88. The level bar,
    // 16 wide from 66, fits in the gap, so moving a channel means checking the bar's place as
    // well.
    ReglerMikro1 = new TReglerIn(
        this, WeicheEvent(&TWeiche::AnzeigeMikro1), WeicheEvent(&TWeiche::AnzeigePhantom1), 6, 33,
        kChannelWidth, kChannelHeight1, QCoreApplication::translate("EingangsbereichUnit", "Mikro1"),
        QCoreApplication::translate("EingangsbereichUnit", "Pegelsteller Mikrofon 1"), 230,
        QCoreApplication::translate("EingangsbereichUnit", "Pegeleinstellung numerisch Mikrofon 1"), 240,
        QCoreApplication::translate("EingangsbereichUnit", "Electretmikrofonbeschaltung Mikrofon 1"), 250);
    NameChannel(ReglerMikro1, QStringLiteral("ReglerMikro1"));
    ReglerMikro1->SchiebeRegler->View(qxmodel::ParameterId::Mikro1);
    ReglerMikro2 = new TReglerIn(
        this, WeicheEvent(&TWeiche::AnzeigeMikro2), WeicheEvent(&TWeiche::AnzeigePhantom2), 88, 33,
        kChannelWidth, kChannelHeight1, QCoreApplication::translate("EingangsbereichUnit", "Mikro2"),
        QCoreApplication::translate("EingangsbereichUnit", "Pegelsteller Mikrofon 2"), 280,
        QCoreApplication::translate("EingangsbereichUnit", "Pegeleinstellung numerisch Mikrofon 2"), 290,
        QCoreApplication::translate("EingangsbereichUnit", "Electretmikrofonbeschaltung Mikrofon 2"), 300);
    NameChannel(ReglerMikro2, QStringLiteral("ReglerMikro2"));
    ReglerMikro2->SchiebeRegler->View(qxmodel::ParameterId::Mikro2);
    // The electret table starts on Elektret1, which already suits the first channel. Without this
    // call the second channel's buttons would show and change the first microphone's feed.
    ReglerMikro2->Electret->View(qxmodel::ParameterId::Elektret2);
    Pegel = new TEingangspegel(this, 8, 16);
    MikrofonAusw = new TMikrofonAusw(this, 6, 419);
    MikrofonAusw->setObjectName(QStringLiteral("MikrofonAusw"));
    TiefPass = new TTiefpass(this, 6, 507);
    TiefPass->setObjectName(QStringLiteral("TiefPass"));
    HochPass = new THochpass(this, 75, 507);
    HochPass->setObjectName(QStringLiteral("HochPass"));
}

// This body runs before the base class deletes the child widgets, so the display object goes first
// and its three controls follow.
TEingangsbereich::~TEingangsbereich()
{
    // Not a widget: its controls go with this area, the object itself is ours to delete.
    delete Pegel;
}
