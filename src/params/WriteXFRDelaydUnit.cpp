#include "WriteXFRDelaydUnit.h"

#include "link/DeviceFlags.h"
#include "link/QXSendReceiveUtil.h"
#include "platform/EventPump.h"
#include "platform/MessageBox.h"

#include <utility>
#include <vector>

TWriteXFRDelayed::TWriteXFRDelayed(QObject* AOwner, IPollTimer* pollTimer)
    : QTimer(AOwner)
    , pollTimer_(pollTimer)
{
    setSingleShot(false);
    connect(this, &QTimer::timeout, this, &TWriteXFRDelayed::StoreTimer);
}

void TWriteXFRDelayed::Setzen(std::uint8_t Poti1, std::uint16_t Wert1)
{
    PutPending(Poti1, Wert1);
    RestartTimer();
}

void TWriteXFRDelayed::PutPending(std::uint8_t Poti1, int Wert1)
{
    for (TPending& entry : Buffer) {
        if (entry.Wert != -1 && entry.Poti == Poti1) {
            entry.Wert = Wert1;
            return;
        }
    }
    for (TPending& entry : Buffer) {
        if (entry.Wert == -1) {
            entry = {Poti1, Wert1};
            return;
        }
    }
}

void TWriteXFRDelayed::RestartTimer()
{
    stop();
    setInterval(kDelayMs);
    start();
}

void TWriteXFRDelayed::StopTimer()
{
    stop();
}

bool TWriteXFRDelayed::TakePending(int i)
{
    TPending& entry = Buffer[i];
    if (entry.Wert == -1)
        return false;
    Poti = entry.Poti;
    Wert = entry.Wert;
    entry = {};
    return true;
}

void TWriteXFRDelayed::StoreTimer()
{
    // Values are being read, an exchange runs right now, or a control's change is halfway
    // (it lets the window process events before it sends, and with a set selected the set
    // does not hold the new value yet): try again half a second later.
    if (ReadingDevice || !link_ || link_->Busy() || qx::ProcessingPendingEvents()) {
        RestartTimer();
        return;
    }
    RunStores();
}

void TWriteXFRDelayed::StorePending()
{
    // Nothing is pending, or an exchange runs (a store cannot run inside it; the selection
    // then waits for the link anyway).
    if (Buffer[0].Wert == -1 || ReadingDevice || !link_ || link_->Busy())
        return;
    RunStores();
}

void TWriteXFRDelayed::RunStores()
{
    StopTimer();
    if (pollTimer_)
        pollTimer_->TimerOff();
    std::vector<std::pair<int, int>> levels;
    for (int i = 0; i < kEntries && TakePending(i); ++i)
        levels.emplace_back(Poti, Wert);
    QString failure;
    {
        TSendReceive::Operation operation(*link_);
        failure = link_->StoreWipers(levels);
    }
    if (!failure.isEmpty())
        qx::MessageDlg(failure, qx::MsgType::Error, qx::Btn::OK);
    ForceDevice = false;
    if (pollTimer_)
        pollTimer_->TimerOn();
}
