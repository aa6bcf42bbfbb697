#include "WeichenUnit.h"

#include "link/QXSendReceiveUtil.h"
#include "params/AbsorberStatusUnit.h"
#include "params/AGCUnit.h"
#include "params/AbsorberwirkungUnit.h"
#include "params/ElectretUnit.h"
#include "params/GalaAnhebungUnit.h"
#include "params/GalaDelayUnit.h"
#include "params/GalaKopplungUnit.h"
#include "params/HochpassUnit.h"
#include "params/MikroAuswahlUnit.h"
#include "params/MultiFuncUnit.h"
#include "params/NormpegelUnit.h"
#include "params/PegelBereichUnit.h"
#include "params/ReglerInputUnit.h"
#include "params/ReglerOutputUnit.h"
#include "params/TiefpassUnit.h"
#include "params/VoxDelayUnit.h"
#include "params/VoxSenseUnit.h"
#include "params/VoxUnit.h"
#include "params/ZusatzFunktionUnit.h"
#include "params/AbsorberbereichUnit.h"
#include "params/EingangspegelUnit.h"
#include "params/GalaProzentUnit.h"
#include "params/SchiebereglerUnit.h"
#include "params/VoxStatusUnit.h"
#include "params/AusgangsbereichUnit.h"
#include "params/EingangsbereichUnit.h"
#include "params/GalaBereichUnit.h"
#include "platform/EventPump.h"
#include "params/Globals.h"

#include <utility>

namespace {

// Each handler's key: a change deferred behind a running exchange is queued once per handler.
enum Key {
    kPegelFine, kMikro1, kMikro2, kPegelBereich, kPhantom1, kPhantom2, kMikroAusw, kAbsWirkung, kZusatz,
    kMultiFunc, kVoxSense, kVoxDelay, kGalaAnh, kNormpegel, kGalaDelay, kGalaKoppl, kAgc, kTiefpass, kHochpass
};

// The common part of every handler after its preparatory step. A change the user makes
// while an exchange runs arrives from the link's event processing: it is carried out when
// the exchange has ended, never in between, and never dropped. The program's own setting of
// controls while values are read is ignored.
void Dispatch(Key key, bool controlExists, std::function<void()> command)
{
    if (!SendReceive)
        return;
    const bool userDuringExchange = qx::ProcessingPendingEvents() && SendReceive->Busy();
    if (ReadingDevice && !userDuringExchange)
        return;
    if (!controlExists)
        return;
    SendReceive->Defer(std::move(command), key);
}

void SendWord(Key key, bool controlExists, void (TSendReceive::*send)())
{
    Dispatch(key, controlExists, [send] { (SendReceive->*send)(); });
}

TSchiebeRegler* OutputSlider() { return Ausgangsbereich ? Ausgangsbereich->ReglerOutput->SchiebeRegler : nullptr; }
TSchiebeRegler* Mikro1Slider() { return Eingangsbereich ? Eingangsbereich->ReglerMikro1->SchiebeRegler : nullptr; }
TSchiebeRegler* Mikro2Slider() { return Eingangsbereich ? Eingangsbereich->ReglerMikro2->SchiebeRegler : nullptr; }

void ChangeLevel(Key key, std::uint8_t poti, TSchiebeRegler* (*slider)())
{
    Dispatch(key, slider() != nullptr, [poti, slider] {
        if (TSchiebeRegler* control = slider())
            QXConnected = SendReceive->ChangeWiper(poti, control->GetEinstellWert());
    });
}

} // namespace

TNotifyEvent WeicheEvent(TWeicheHandler handler)
{
    return [handler](QObject* sender) {
        if (Weiche)
            (Weiche->*handler)(sender);
    };
}

void TWeiche::AllButtons(bool b)
{
    if (Ausgangsbereich) {
        Ausgangsbereich->ReglerOutput->PegelBereich->SetButtonsActive(b);
        Ausgangsbereich->ReglerOutput->SchiebeRegler->SetReglerActive(b);
        Ausgangsbereich->Agc->SetButtonsActive(b);
        Ausgangsbereich->Normpegel->SetButtonsActive(b);
    }
    if (Eingangsbereich) {
        Eingangsbereich->ReglerMikro1->SchiebeRegler->SetReglerActive(b);
        Eingangsbereich->ReglerMikro2->SchiebeRegler->SetReglerActive(b);
        Eingangsbereich->ReglerMikro1->Electret->SetButtonsActive(b);
        Eingangsbereich->ReglerMikro2->Electret->SetButtonsActive(b);
        Eingangsbereich->TiefPass->SetButtonsActive(b);
        Eingangsbereich->HochPass->SetButtonsActive(b);
        Eingangsbereich->MikrofonAusw->SetButtonsActive(b);
    }
    if (Absorberbereich) {
        Absorberbereich->Wirkung->SetButtonsActive(b);
        Absorberbereich->Vox->Sense->SetButtonsActive(b);
        Absorberbereich->Vox->Delay->SetButtonsActive(b);
        Absorberbereich->Zusatz->SetButtonsActive(b);
        Absorberbereich->MultiFunc->SetButtonsActive(b);
    }
    if (GALAbereich) {
        GALAbereich->Anhebung->SetButtonsActive(b);
        GALAbereich->Kopplung->SetButtonsActive(b);
        GALAbereich->Delay->SetButtonsActive(b);
    }
}

void TWeiche::AllStatus(bool b)
{
    if (Eingangsbereich)
        Eingangsbereich->Pegel->SetInfoActive(b);
    if (Absorberbereich) {
        Absorberbereich->Vox->Status->SetInfoActive(b);
        Absorberbereich->Status->SetInfoActive1(b);
    }
    if (GALAbereich)
        GALAbereich->Prozent->SetInfoActive(b);
}

void TWeiche::AnzeigePegelFine(QObject*) { ChangeLevel(kPegelFine, 0, &OutputSlider); }
void TWeiche::AnzeigeMikro1(QObject*) { ChangeLevel(kMikro1, 1, &Mikro1Slider); }
void TWeiche::AnzeigeMikro2(QObject*) { ChangeLevel(kMikro2, 2, &Mikro2Slider); }

void TWeiche::AnzeigePegelBereich(QObject*)
{
    SendWord(kPegelBereich, Ausgangsbereich != nullptr, &TSendReceive::SendQXStatus0_ToQX);
}

void TWeiche::AnzeigePhantom1(QObject*)
{
    SendWord(kPhantom1, Eingangsbereich != nullptr, &TSendReceive::SendQXStatus0_ToQX);
}

void TWeiche::AnzeigePhantom2(QObject*)
{
    SendWord(kPhantom2, Eingangsbereich != nullptr, &TSendReceive::SendQXStatus0_ToQX);
}

void TWeiche::AnzeigeMikroAusw(QObject*)
{
    // Re-applies the rule that "Mikrofonauswahl" needs both microphones.
    if (Absorberbereich)
        Absorberbereich->MultiFunc->SetButtonsActive(true);
    SendWord(kMikroAusw, Eingangsbereich != nullptr, &TSendReceive::SendQXStatus0_ToQX);
}

void TWeiche::AnzeigeAbsWirkung(QObject*)
{
    SendWord(kAbsWirkung, Absorberbereich != nullptr, &TSendReceive::SendQXStatus1_ToQX);
}

void TWeiche::AnzeigeZusatz(QObject*)
{
    SendWord(kZusatz, Absorberbereich != nullptr, &TSendReceive::SendQXStatus1_ToQX);
}

void TWeiche::AnzeigeMultiFunc(QObject*)
{
    SendWord(kMultiFunc, Absorberbereich != nullptr, &TSendReceive::SendQXStatus1_ToQX);
}

void TWeiche::AnzeigeVoxSense(QObject*)
{
    // With the threshold "Aus" the pilot tone is switched off first, which sends word 1.
    if (Absorberbereich)
        Absorberbereich->Zusatz->SetButtonsActive(true);
    SendWord(kVoxSense, Absorberbereich != nullptr, &TSendReceive::SendQXStatus2_ToQX);
}

void TWeiche::AnzeigeVoxDelay(QObject*)
{
    SendWord(kVoxDelay, Absorberbereich != nullptr, &TSendReceive::SendQXStatus2_ToQX);
}

void TWeiche::AnzeigeGalaAnh(QObject*)
{
    SendWord(kGalaAnh, GALAbereich != nullptr, &TSendReceive::SendQXStatus2_ToQX);
}

void TWeiche::AnzeigeNormpegel(QObject*)
{
    SendWord(kNormpegel, Ausgangsbereich != nullptr, &TSendReceive::SendQXStatus3_ToQX);
}

void TWeiche::AnzeigeGalaDelay(QObject*)
{
    SendWord(kGalaDelay, GALAbereich != nullptr, &TSendReceive::SendQXStatus3_ToQX);
}

void TWeiche::AnzeigeGalaKoppl(QObject*)
{
    SendWord(kGalaKoppl, GALAbereich != nullptr, &TSendReceive::SendQXStatus3_ToQX);
}

void TWeiche::AnzeigeAgc(QObject*)
{
    SendWord(kAgc, Ausgangsbereich != nullptr, &TSendReceive::SendQXStatus3_ToQX);
}

void TWeiche::AnzeigeTiefpass(QObject*)
{
    SendWord(kTiefpass, Eingangsbereich != nullptr, &TSendReceive::SendQXStatus4_ToQX);
}

void TWeiche::AnzeigeHochpass(QObject*)
{
    SendWord(kHochpass, Eingangsbereich != nullptr, &TSendReceive::SendQXStatus4_ToQX);
}
