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

using qxmodel::ParameterId;

namespace {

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

// A change deferred behind a running exchange is queued once per parameter.
constexpr int QueueKey(ParameterId id)
{
    return static_cast<int>(id);
}

constexpr std::size_t Slot(ParameterId id)
{
    return static_cast<std::size_t>(id);
}

using Outcome = std::shared_ptr<std::optional<bool>>;

void ChangeLevel(ParameterId level, bool controlExists, Outcome outcome)
{
    if (!Dispatchable(controlExists))
        return;
    const auto poti = static_cast<std::uint8_t>(qxmodel::Param(level).index);
    // The level sent is the one requested last, when the send runs: a slider moved on while an
    // earlier write ran goes out with its latest value.
    SendReceive->Defer(
        [poti, level, outcome] {
            const bool reached = SendReceive->ChangeWiper(poti, Model->LevelToSend(level));
            QXConnected = reached;
            if (outcome)
                *outcome = reached;
        },
        QueueKey(level));
}

// The tree's transfer reaches each parameter through the handler a person's change calls.
struct Route {
    ParameterId id;
    TWeicheHandler handler;
};
constexpr std::array<Route, qxmodel::kParameterCount> kRoutes = {{
    {ParameterId::Ausgang, &TWeiche::AnzeigePegelFine},
    {ParameterId::Mikro1, &TWeiche::AnzeigeMikro1},
    {ParameterId::Mikro2, &TWeiche::AnzeigeMikro2},
    {ParameterId::Ausgangsbereich, &TWeiche::AnzeigePegelBereich},
    {ParameterId::Mikrofonauswahl, &TWeiche::AnzeigeMikroAusw},
    {ParameterId::Elektret1, &TWeiche::AnzeigePhantom1},
    {ParameterId::Elektret2, &TWeiche::AnzeigePhantom2},
    {ParameterId::Absorberwirkung, &TWeiche::AnzeigeAbsWirkung},
    {ParameterId::Multifunktion, &TWeiche::AnzeigeMultiFunc},
    {ParameterId::Zusatzfunktion, &TWeiche::AnzeigeZusatz},
    {ParameterId::VoxSchwelle, &TWeiche::AnzeigeVoxSense},
    {ParameterId::VoxHaltezeit, &TWeiche::AnzeigeVoxDelay},
    {ParameterId::GalaAnhebung, &TWeiche::AnzeigeGalaAnh},
    {ParameterId::Messtonpegel, &TWeiche::AnzeigeNormpegel},
    {ParameterId::GalaSteuergeschwindigkeit, &TWeiche::AnzeigeGalaDelay},
    {ParameterId::GalaKopplung, &TWeiche::AnzeigeGalaKoppl},
    {ParameterId::Agc, &TWeiche::AnzeigeAgc},
    {ParameterId::Hochpass, &TWeiche::AnzeigeHochpass},
    {ParameterId::Tiefpass, &TWeiche::AnzeigeTiefpass},
}};

// A parameter without a route would never reach the device in a set transfer. (One handler
// on two routes, which would send the first parameter's change for both, cannot be compared
// here: member pointers are no constants under the sanitizers. The parameter-row tests' set
// transfer, which checks each parameter's own place, catches it.)
constexpr bool RoutesEveryParameterOnce()
{
    std::array<int, qxmodel::kParameterCount> seen{};
    for (const Route& route : kRoutes)
        ++seen[Slot(route.id)];
    for (const int count : seen) {
        if (count != 1)
            return false;
    }
    return true;
}
static_assert(RoutesEveryParameterOnce(), "kRoutes must name every parameter once");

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

void TWeiche::Send(ParameterId id, bool controlExists)
{
    if (qxmodel::Param(id).place == qxmodel::Place::Wiper)
        ChangeLevel(id, controlExists, std::exchange(outcome_, {}));
    else
        SendWords(id, controlExists);
}

void TWeiche::SendWords(ParameterId id, bool controlExists)
{
    // A rule may make a change need a second word (the pilot tone off before the VOX threshold
    // "Aus"); a handler called without a change sends its own word. The words are taken even
    // when nothing can be sent, so that they never ride on a later change.
    std::vector<int> words = Model ? Model->TakeRequestedWords() : std::vector<int>{};
    if (!Dispatchable(controlExists))
        return;
    if (words.empty())
        words.push_back(qxmodel::Param(id).index);
    for (const int word : words)
        wordsToSend_[Slot(id)] |= 1U << word;
    SendReceive->Defer(
        // The handler's own send takes the outcome: a person's change that arrives while it
        // runs is not the transfer's.
        [this, id, outcome = std::exchange(outcome_, {})] {
            const unsigned send = std::exchange(wordsToSend_[Slot(id)], 0U);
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
        QueueKey(id));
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
    Send(ParameterId::Ausgang, Ausgangsbereich != nullptr);
}
void TWeiche::AnzeigeMikro1(QObject*)
{
    Send(ParameterId::Mikro1, Eingangsbereich != nullptr);
}
void TWeiche::AnzeigeMikro2(QObject*)
{
    Send(ParameterId::Mikro2, Eingangsbereich != nullptr);
}
void TWeiche::AnzeigePegelBereich(QObject*)
{
    Send(ParameterId::Ausgangsbereich, Ausgangsbereich != nullptr);
}
void TWeiche::AnzeigePhantom1(QObject*)
{
    Send(ParameterId::Elektret1, Eingangsbereich != nullptr);
}
void TWeiche::AnzeigePhantom2(QObject*)
{
    Send(ParameterId::Elektret2, Eingangsbereich != nullptr);
}

void TWeiche::AnzeigeMikroAusw(QObject*)
{
    // The simulated multi-function input opens whenever the microphones change (the model's
    // rules decide what the multi-function frame offers).
    if (Absorberbereich)
        Absorberbereich->MultiFunc->SetMFInp(false);
    Send(ParameterId::Mikrofonauswahl, Eingangsbereich != nullptr);
}

void TWeiche::AnzeigeAbsWirkung(QObject*)
{
    Send(ParameterId::Absorberwirkung, Absorberbereich != nullptr);
}
void TWeiche::AnzeigeZusatz(QObject*)
{
    Send(ParameterId::Zusatzfunktion, Absorberbereich != nullptr);
}
void TWeiche::AnzeigeMultiFunc(QObject*)
{
    Send(ParameterId::Multifunktion, Absorberbereich != nullptr);
}
// With the threshold "Aus" the pilot tone goes off first: word 1, then word 2.
void TWeiche::AnzeigeVoxSense(QObject*)
{
    Send(ParameterId::VoxSchwelle, Absorberbereich != nullptr);
}
void TWeiche::AnzeigeVoxDelay(QObject*)
{
    Send(ParameterId::VoxHaltezeit, Absorberbereich != nullptr);
}
void TWeiche::AnzeigeGalaAnh(QObject*)
{
    Send(ParameterId::GalaAnhebung, GALAbereich != nullptr);
}
void TWeiche::AnzeigeNormpegel(QObject*)
{
    Send(ParameterId::Messtonpegel, Ausgangsbereich != nullptr);
}
void TWeiche::AnzeigeGalaDelay(QObject*)
{
    Send(ParameterId::GalaSteuergeschwindigkeit, GALAbereich != nullptr);
}
void TWeiche::AnzeigeGalaKoppl(QObject*)
{
    Send(ParameterId::GalaKopplung, GALAbereich != nullptr);
}
void TWeiche::AnzeigeAgc(QObject*)
{
    Send(ParameterId::Agc, Ausgangsbereich != nullptr);
}
void TWeiche::AnzeigeTiefpass(QObject*)
{
    Send(ParameterId::Tiefpass, Eingangsbereich != nullptr);
}
void TWeiche::AnzeigeHochpass(QObject*)
{
    Send(ParameterId::Hochpass, Eingangsbereich != nullptr);
}
