#pragma once

#include "model/ParameterMap.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QObject;

// A control's change notification: the dispatcher handler it calls, with itself as sender.
using TNotifyEvent = std::function<void(QObject* Sender)>;

// The dispatcher: every change a person makes in a control ends in one of its handlers, which
// sends what the change needs to the device or into the selected parameter set. The tree's
// transfer calls the handlers on purpose, each for its own status word or level. The program's
// own showing of values never reaches a handler.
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

    // The tree's transfer step for one control: calls the control's handler, sends now what
    // it needs, and tells whether that send (not whatever ran after it) reached its target.
    bool Transfer(qxmodel::ParameterId id, QObject* Sender);

private:
    // A handler's one step: the parameter's level, or the status words its change needs, after
    // the running exchange. Its row tells which; controlExists is the panel group that owns it.
    void Send(qxmodel::ParameterId id, bool controlExists);
    // Sends the status words the model's latest request needs (else the parameter's own word)
    // after the running exchange; several changes behind one exchange go out together, once
    // per parameter.
    void SendWords(qxmodel::ParameterId id, bool controlExists);

    // By parameter: the status words a change queued behind a running exchange will send.
    std::array<unsigned, qxmodel::kParameterCount> wordsToSend_{};
    // Set while Transfer runs a handler: the outcome of the send that handler makes.
    std::shared_ptr<std::optional<bool>> outcome_;
};

using TWeicheHandler = void (TWeiche::*)(QObject* Sender);

// A notify event that calls handler on the program-wide dispatcher when there is one.
TNotifyEvent WeicheEvent(TWeicheHandler handler);
