#include "WeichenUnit.h"

#include "link/QXSendReceiveUtil.h"
#include "model/DeviceModel.h"
#include "params/AbsorberStatusUnit.h"
#include "params/AbsorberbereichUnit.h"
#include "params/EingangsbereichUnit.h"
#include "params/EingangspegelUnit.h"
#include "params/GalaBereichUnit.h"
#include "params/GalaProzentUnit.h"
#include "params/Globals.h"
#include "params/MultiFuncUnit.h"
#include "params/VoxStatusUnit.h"
#include "params/VoxUnit.h"

#include <utility>
#include <vector>

namespace {

// Each handler's key: a change deferred behind a running exchange is queued once per handler.
enum Key {
    kPegelFine, kMikro1, kMikro2, kPegelBereich, kPhantom1, kPhantom2, kMikroAusw, kAbsWirkung, kZusatz,
    kMultiFunc, kVoxSense, kVoxDelay, kGalaAnh, kNormpegel, kGalaDelay, kGalaKoppl, kAgc, kTiefpass, kHochpass
};

constexpr std::array<void (TSendReceive::*)(), qxmodel::kStatusWords> kSendWord = {
    &TSendReceive::SendQXStatus0_ToQX, &TSendReceive::SendQXStatus1_ToQX, &TSendReceive::SendQXStatus2_ToQX,
    &TSendReceive::SendQXStatus3_ToQX, &TSendReceive::SendQXStatus4_ToQX};

// Only a person's action (or the tree's transfer) calls a handler, so every call counts. One
// made while an exchange runs arrives from the link's event processing: it is carried out
// when the exchange has ended, never in between, and never dropped.
bool Dispatchable(bool controlExists)
{
    return SendReceive && Model && controlExists;
}

using Outcome = std::shared_ptr<std::optional<bool>>;

void ChangeLevel(Key key, bool controlExists, std::uint8_t poti, qxmodel::ParameterId level, Outcome outcome)
{
    if (!Dispatchable(controlExists))
        return;
    // The level sent is the one requested last, when the send runs: a slider moved on while an
    // earlier write ran goes out with its latest value.
    SendReceive->Defer(
        [poti, level, outcome] {
            const bool reached = SendReceive->ChangeWiper(poti, Model->LevelToSend(level));
            QXConnected = reached;
            if (outcome)
                *outcome = reached;
        },
        key);
}

struct Route {
    qxmodel::ParameterId id;
    TWeicheHandler handler;
};
constexpr std::array<Route, qxmodel::kParameterCount> kRoutes = {{
    {qxmodel::ParameterId::Ausgang, &TWeiche::AnzeigePegelFine},
    {qxmodel::ParameterId::Mikro1, &TWeiche::AnzeigeMikro1},
    {qxmodel::ParameterId::Mikro2, &TWeiche::AnzeigeMikro2},
    {qxmodel::ParameterId::Ausgangsbereich, &TWeiche::AnzeigePegelBereich},
    {qxmodel::ParameterId::Mikrofonauswahl, &TWeiche::AnzeigeMikroAusw},
    {qxmodel::ParameterId::Elektret1, &TWeiche::AnzeigePhantom1},
    {qxmodel::ParameterId::Elektret2, &TWeiche::AnzeigePhantom2},
    {qxmodel::ParameterId::Absorberwirkung, &TWeiche::AnzeigeAbsWirkung},
    {qxmodel::ParameterId::Multifunktion, &TWeiche::AnzeigeMultiFunc},
    {qxmodel::ParameterId::Zusatzfunktion, &TWeiche::AnzeigeZusatz},
    {qxmodel::ParameterId::VoxSchwelle, &TWeiche::AnzeigeVoxSense},
    {qxmodel::ParameterId::VoxHaltezeit, &TWeiche::AnzeigeVoxDelay},
    {qxmodel::ParameterId::GalaAnhebung, &TWeiche::AnzeigeGalaAnh},
    {qxmodel::ParameterId::Messtonpegel, &TWeiche::AnzeigeNormpegel},
    {qxmodel::ParameterId::GalaSteuergeschwindigkeit, &TWeiche::AnzeigeGalaDelay},
    {qxmodel::ParameterId::GalaKopplung, &TWeiche::AnzeigeGalaKoppl},
    {qxmodel::ParameterId::Agc, &TWeiche::AnzeigeAgc},
    {qxmodel::ParameterId::Hochpass, &TWeiche::AnzeigeHochpass},
    {qxmodel::ParameterId::Tiefpass, &TWeiche::AnzeigeTiefpass},
}};

} // namespace

bool TWeiche::Transfer(qxmodel::ParameterId id, QObject* Sender)
{
    // The handler's send runs at once: the link is free (or this is the queued action whose
    // turn it is). One that could not run at all reached nothing.
    const Outcome outcome = std::make_shared<std::optional<bool>>();
    outcome_ = outcome;
    for (const Route& route : kRoutes) {
        if (route.id == id)
            (this->*route.handler)(Sender);
    }
    outcome_.reset();
    return outcome->value_or(false);
}

void TWeiche::SendWords(int key, bool controlExists, int ownWord)
{
    // A rule may make a change need a second word (the pilot tone off before the VOX threshold
    // "Aus"); a handler called without a change sends its own word. The words are taken even
    // when nothing can be sent, so that they never ride on a later change.
    std::vector<int> words = Model ? Model->TakeRequestedWords() : std::vector<int>{};
    if (!Dispatchable(controlExists))
        return;
    if (words.empty())
        words.push_back(ownWord);
    for (const int word : words)
        wordsToSend_[static_cast<std::size_t>(key)] |= 1U << word;
    SendReceive->Defer(
        // The handler's own send takes the outcome: a person's change that arrives while it
        // runs is not the transfer's.
        [this, key, outcome = std::exchange(outcome_, {})] {
            const unsigned send = std::exchange(wordsToSend_[static_cast<std::size_t>(key)], 0U);
            // Judged before the operation ends: its end runs the changes queued meanwhile,
            // and their sends are theirs.
            bool reached = true;
            {
                TSendReceive::Operation operation(*SendReceive);
                for (int word = 0; word < qxmodel::kStatusWords; ++word) {
                    if (send & (1U << word)) {
                        (SendReceive->*kSendWord[static_cast<std::size_t>(word)])();
                        reached = reached && QXConnected;
                    }
                }
                if (outcome)
                    *outcome = reached;
            }
        },
        key);
}

TNotifyEvent WeicheEvent(TWeicheHandler handler)
{
    return [handler](QObject* sender) {
        if (Weiche)
            (Weiche->*handler)(sender);
    };
}

void TWeiche::AllButtons(bool b)
{
    // The controls follow the model's state of use.
    if (Model)
        Model->AllButtons(b);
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

void TWeiche::AnzeigePegelFine(QObject*)
{
    ChangeLevel(kPegelFine, Ausgangsbereich != nullptr, 0, qxmodel::ParameterId::Ausgang, std::exchange(outcome_, {}));
}
void TWeiche::AnzeigeMikro1(QObject*)
{
    ChangeLevel(kMikro1, Eingangsbereich != nullptr, 1, qxmodel::ParameterId::Mikro1, std::exchange(outcome_, {}));
}
void TWeiche::AnzeigeMikro2(QObject*)
{
    ChangeLevel(kMikro2, Eingangsbereich != nullptr, 2, qxmodel::ParameterId::Mikro2, std::exchange(outcome_, {}));
}

void TWeiche::AnzeigePegelBereich(QObject*)
{
    SendWords(kPegelBereich, Ausgangsbereich != nullptr, 0);
}

void TWeiche::AnzeigePhantom1(QObject*)
{
    SendWords(kPhantom1, Eingangsbereich != nullptr, 0);
}

void TWeiche::AnzeigePhantom2(QObject*)
{
    SendWords(kPhantom2, Eingangsbereich != nullptr, 0);
}

void TWeiche::AnzeigeMikroAusw(QObject*)
{
    // The simulated multi-function input opens whenever the microphones change (the model's
    // rules decide what the multi-function frame offers).
    if (Absorberbereich)
        Absorberbereich->MultiFunc->SetMFInp(false);
    SendWords(kMikroAusw, Eingangsbereich != nullptr, 0);
}

void TWeiche::AnzeigeAbsWirkung(QObject*)
{
    SendWords(kAbsWirkung, Absorberbereich != nullptr, 1);
}

void TWeiche::AnzeigeZusatz(QObject*)
{
    SendWords(kZusatz, Absorberbereich != nullptr, 1);
}

void TWeiche::AnzeigeMultiFunc(QObject*)
{
    SendWords(kMultiFunc, Absorberbereich != nullptr, 1);
}

void TWeiche::AnzeigeVoxSense(QObject*)
{
    // With the threshold "Aus" the pilot tone goes off first: word 1, then word 2.
    SendWords(kVoxSense, Absorberbereich != nullptr, 2);
}

void TWeiche::AnzeigeVoxDelay(QObject*)
{
    SendWords(kVoxDelay, Absorberbereich != nullptr, 2);
}

void TWeiche::AnzeigeGalaAnh(QObject*)
{
    SendWords(kGalaAnh, GALAbereich != nullptr, 2);
}

void TWeiche::AnzeigeNormpegel(QObject*)
{
    SendWords(kNormpegel, Ausgangsbereich != nullptr, 3);
}

void TWeiche::AnzeigeGalaDelay(QObject*)
{
    SendWords(kGalaDelay, GALAbereich != nullptr, 3);
}

void TWeiche::AnzeigeGalaKoppl(QObject*)
{
    SendWords(kGalaKoppl, GALAbereich != nullptr, 3);
}

void TWeiche::AnzeigeAgc(QObject*)
{
    SendWords(kAgc, Ausgangsbereich != nullptr, 3);
}

void TWeiche::AnzeigeTiefpass(QObject*)
{
    SendWords(kTiefpass, Eingangsbereich != nullptr, 4);
}

void TWeiche::AnzeigeHochpass(QObject*)
{
    SendWords(kHochpass, Eingangsbereich != nullptr, 4);
}
