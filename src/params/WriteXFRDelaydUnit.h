#pragma once

#include "link/LinkInterfaces.h"

#include <QTimer>

#include <cstdint>

class TSendReceive;

// Stores accepted wiper values permanently in the device, 500 ms after the last change, so
// that a slider drag writes the non-volatile memory once and not on every step.
class TWriteXFRDelayed : public QTimer, public IDelayedStore {
    Q_OBJECT
public:
    static constexpr int kDelayMs = 500;
    static constexpr int kEntries = 3;
    static constexpr std::uint8_t kNoPoti = 255;

    struct TPending {
        std::uint8_t Poti = kNoPoti;
        int Wert = -1;
    };

    TWriteXFRDelayed(QObject* AOwner, IPollTimer* pollTimer);

    // The link is created after the store it is given; it is set here once it exists.
    void SetLink(TSendReceive* link) { link_ = link; }

    void Setzen(std::uint8_t Poti1, std::uint16_t Wert1) override;
    void StoreTimer();
    // Runs the pending stores at once. In file mode the store answers from the selected set,
    // so it must run before another entry (or the device) is selected.
    void StorePending();

private:
    void RunStores();
    void PutPending(std::uint8_t Poti1, int Wert1);
    void RestartTimer();
    void StopTimer();
    bool TakePending(int i);

    std::uint8_t Poti = kNoPoti;
    int Wert = -1;
    TPending Buffer[kEntries];
    IPollTimer* pollTimer_;
    TSendReceive* link_ = nullptr;
};
