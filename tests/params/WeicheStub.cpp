/*
 * Gives the control tests a dispatcher whose handlers only append their own name to one shared
 * list. WeicheEvent wraps a handler in a callback that reaches it through the global Weiche
 * pointer, so a control's change ends up as a string in that list, in call order. The list is
 * shared by the whole process, so it has to be emptied between tests.
 */
#include "WeicheStub.h"

#include "params/WeichenUnit.h"
#include "shell/Globals.h"

namespace weichestub {

std::vector<std::string>& Calls()
{
    // Created on first use; callers get the list itself, so clearing it through the reference
    // takes effect everywhere.
    static std::vector<std::string> calls;
    return calls;
}

} // namespace weichestub

namespace {

void Record(const char* name)
{
    weichestub::Calls().emplace_back(name);
}

} // namespace

TNotifyEvent WeicheEvent(TWeicheHandler handler)
{
    return [handler](QObject* Sender) {
        // The pointer is read at each call, not when the callback is made. While it is null the
        // event is dropped.
        if (Weiche)
            (Weiche->*handler)(Sender);
    };
}

// clang-format off
void TWeiche::AllButtons(bool b) { Record(b ? "AllButtons(true)" : "AllButtons(false)"); }
// The flag is part of the recorded text, so tests can tell on from off.
void TWeiche::AllStatus(bool b) { Record(b ? "AllStatus(true)" : "AllStatus(false)"); }
void TWeiche::AnzeigePegelFine(QObject*) { Record("AnzeigePegelFine"); }
void TWeiche::AnzeigeMikro1(QObject*) { Record("AnzeigeMikro1"); }
void TWeiche::AnzeigeMikro2(QObject*) { Record("AnzeigeMikro2"); }
void TWeiche::AnzeigePegelBereich(QObject*) { Record("AnzeigePegelBereich"); }
void TWeiche::AnzeigePhantom1(QObject*) { Record("AnzeigePhantom1"); }
void TWeiche::AnzeigePhantom2(QObject*) { Record("AnzeigePhantom2"); }
void TWeiche::AnzeigeMikroAusw(QObject*) { Record("AnzeigeMikroAusw"); }
void TWeiche::AnzeigeAbsWirkung(QObject*) { Record("AnzeigeAbsWirkung"); }
void TWeiche::AnzeigeZusatz(QObject*) { Record("AnzeigeZusatz"); }
void TWeiche::AnzeigeMultiFunc(QObject*) { Record("AnzeigeMultiFunc"); }
void TWeiche::AnzeigeVoxSense(QObject*) { Record("AnzeigeVoxSense"); }
void TWeiche::AnzeigeVoxDelay(QObject*) { Record("AnzeigeVoxDelay"); }
void TWeiche::AnzeigeGalaAnh(QObject*) { Record("AnzeigeGalaAnh"); }
void TWeiche::AnzeigeNormpegel(QObject*) { Record("AnzeigeNormpegel"); }
void TWeiche::AnzeigeGalaDelay(QObject*) { Record("AnzeigeGalaDelay"); }
void TWeiche::AnzeigeGalaKoppl(QObject*) { Record("AnzeigeGalaKoppl"); }
void TWeiche::AnzeigeAgc(QObject*) { Record("AnzeigeAgc"); }
void TWeiche::AnzeigeTiefpass(QObject*) { Record("AnzeigeTiefpass"); }
void TWeiche::AnzeigeHochpass(QObject*) { Record("AnzeigeHochpass"); }
// clang-format on
