#pragma once

#include <functional>

class QObject;

// A control's change notification: the dispatcher handler it calls, with itself as sender.
using TNotifyEvent = std::function<void(QObject* Sender)>;

// The dispatcher: every change in a control ends in one of its handlers, which sends the
// changed parameter to the device or into the selected parameter set.
class TWeiche {
public:
    void AllButtons(bool b);
    void AllStatus(bool b);

    void AnzeigePegelFine(QObject* Sender);
    void AnzeigeMikro1(QObject* Sender);
    void AnzeigeMikro2(QObject* Sender);
    void AnzeigePegelBereich(QObject* Sender);
    void AnzeigePhantom1(QObject* Sender);
    void AnzeigePhantom2(QObject* Sender);
    void AnzeigeMikroAusw(QObject* Sender);
    void AnzeigeAbsWirkung(QObject* Sender);
    void AnzeigeZusatz(QObject* Sender);
    void AnzeigeMultiFunc(QObject* Sender);
    void AnzeigeVoxSense(QObject* Sender);
    void AnzeigeVoxDelay(QObject* Sender);
    void AnzeigeGalaAnh(QObject* Sender);
    void AnzeigeNormpegel(QObject* Sender);
    void AnzeigeGalaDelay(QObject* Sender);
    void AnzeigeGalaKoppl(QObject* Sender);
    void AnzeigeAgc(QObject* Sender);
    void AnzeigeTiefpass(QObject* Sender);
    void AnzeigeHochpass(QObject* Sender);
};

using TWeicheHandler = void (TWeiche::*)(QObject* Sender);

// A notify event that calls handler on the program-wide dispatcher when there is one.
TNotifyEvent WeicheEvent(TWeicheHandler handler);
