#pragma once

#include "link/QXSendReceiveUtil.h"
#include "model/DeviceState.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace qxmodel {

// The device without a window: the whole-state reads and writes over the link in terms of the
// model. Every failure leaves the German text the window would show in Error().
class DeviceAccess {
public:
    struct Info {
        int program = 0;
        int module = 0;
        int serial = 0;
        qxmodel::DeviceState state;
    };

    struct Live {
        int levelMv = 0;
        int galaPercent = 0;
        bool vox = false;
        bool vokal = false;
    };

    explicit DeviceAccess(const LinkServices& services);

    struct Identity {
        int program = 0;
        int module = 0;
        int serial = 0;
    };

    bool Present();
    // Program version and serial number alone, for the traceability record.
    std::optional<Identity> ReadIdentity();
    std::optional<Info> ReadInfo();
    std::optional<qxmodel::DeviceState> ReadState();
    // Writes a status word and checks that the device took it.
    bool WriteStatusWord(int word, std::int32_t value);
    // Sets a wiper (the echo must match, up to four tries) and stores it permanently at once.
    bool WriteLevel(int poti, int value);
    // Sets a wiper as the window's level handler does: each of up to four tries first checks the
    // connection with a live-value poll, then writes the wiper and compares its echo. The level
    // is not yet stored permanently.
    bool ChangeLevel(int poti, int value);
    // The window's delayed permanent store: 500 ms after the last level change each wiper is
    // copied into its data register 0 and the answer compared with its value, waiting for the
    // EEPROM after each. Every entry is tried; the failure names each potentiometer that failed.
    bool StoreLevels(const std::vector<std::pair<int, int>>& levels);
    // Writes the serial number into its two registers and checks both.
    bool WriteSerial(int serial);
    std::optional<Live> ReadLive();
    // Waits as the poll timer would between two live values.
    void WaitPollPeriod();

    const QString& Error() const { return error_; }
    TSendReceive& Link() { return link_; }

private:
    bool Fail(const QString& text);

    TSendReceive link_;
    QString error_;
};

// The window's text for a device that does not answer.
QString NotConnectedText();

} // namespace qxmodel
