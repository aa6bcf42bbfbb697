#pragma once

#include "link/QXSendReceiveUtil.h"
#include "model/DeviceModel.h"
#include "model/LiveValues.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// The device without a window: the link's own procedures with a DeviceModel as their view, so
// the command line reads and writes exactly as the window does. Every failure leaves the German
// text the window would show in Error().
class DeviceAccess final : private IDelayedStore, private ILinkReport, private ILiveDisplay {
public:
    struct Info {
        int program = 0;
        int module = 0;
        int serial = 0;
        qxmodel::DeviceState state;
    };

    // The view, the delayed store and the report of services are the access's own; a report
    // given there still gets every fault the link reports outside a level change.
    explicit DeviceAccess(const LinkServices& services);

    struct Identity {
        int program = 0;
        int module = 0;
        int serial = 0;
    };

    bool Present();
    // Program version and serial number alone (the link's version read), for the
    // traceability record.
    std::optional<Identity> ReadIdentity();
    // The window's whole-state read: version, serial number, wipers and status words.
    std::optional<Info> ReadInfo();
    std::optional<qxmodel::DeviceState> ReadState();
    // Sends the status words of a change the model took, then its levels, each stored
    // permanently at once.
    bool Send(const qxmodel::Change& change);
    // Sends a whole set as the window's "Einstellungen zum Quietrix" does (TransferSet: one
    // step per control, the EEPROM's wait between two, the first failure ends it), then stores
    // the levels permanently as the window's delayed store does half a second later. Unlike
    // the window, which shows a status word's answer in its controls, an answer that differs
    // from the word sent is a failure here: no one sees the controls.
    bool SendSet(const qxmodel::DeviceState& state);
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
    // The window's live-value poll, with the multi-function input open as after every start.
    std::optional<qxmodel::LiveValues> ReadLive();
    // Waits as the poll timer would between two live values.
    void WaitPollPeriod();

    qxmodel::DeviceModel& Model() { return model_; }
    const QString& Error() const { return error_; }
    TSendReceive& Link() { return link_; }

private:
    bool Fail(const QString& text);
    // Sends the status word the model shows, and checks that the device took it; the second
    // waits for the EEPROM after it.
    bool CheckedStatusWord(int word);
    bool SendStatusWord(int word);
    bool Store(const std::vector<std::pair<int, int>>& levels, std::int64_t delayUs);
    LinkServices Own(LinkServices services);

    // IDelayedStore: the link schedules a level that reached the device.
    void Setzen(std::uint8_t poti, std::uint16_t wert) override;
    // ILinkReport
    void ReportError(const QString& text) override;
    // ILiveDisplay
    bool MFInp() const override { return false; }
    void ShowLiveValues(std::uint16_t level, std::uint16_t gala, std::uint16_t flags) override;
    void LiveValuesFailed() override {}

    qxmodel::DeviceModel model_;
    ILinkReport* outerReport_ = nullptr;
    bool keepReport_ = false;
    QString reported_;
    std::optional<std::pair<int, int>> scheduled_;
    qxmodel::LiveValues live_;
    TSendReceive link_;
    QString error_;
};

// The window's text for a device that does not answer, on one line.
QString NotConnectedText();
