#pragma once

#include "link/LinkInterfaces.h"
#include "model/Rules.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace qxmodel {

// The device's settings as the window and the command line share them. The link writes what
// it read from the device (or a stored set) through IDeviceView; a person's change enters as a
// request, which the rules check and which stays apart from the reported value until the
// device (or the set) answers for its word. Whoever shows a value subscribes.
class DeviceModel final : public IDeviceView {
public:
    struct Version {
        int program = 0;
        int module = 0;
        int serial = 0;
    };

    enum class What {
        Value,     // the parameter's shown value
        Enabled,   // which of its choices can be chosen
        Overruled, // the device answered a write of the parameter's word with another choice,
                   // now shown: the window sends the choice shown again
        Version,   // the device information shown (the parameter is of no account)
        Status,    // the version and live displays shown or hidden (likewise)
        Input,     // the simulated multi-function input (likewise)
    };
    // The device information as the window shows it: each field the number last read, or what
    // a service command last wrote (the serial number as the person entered it); empty until
    // then.
    struct Information {
        QString program;
        QString module;
        QString serial;
    };
    using Observer = std::function<void(What, ParameterId)>;

    // Words and wipers exactly as last reported: a raw word keeps the bits outside its fields.
    const DeviceState& Reported() const { return reported_; }
    // Whether the device (or a set) has reported the parameter's word or wiper since the start.
    bool Known(ParameterId id) const;
    const std::optional<Version>& VersionRead() const { return version_; }
    const Information& ShownInformation() const { return information_; }

    // The value shown: a request the device has not answered yet, else the reported value.
    int Value(ParameterId id) const;
    DeviceState Shown() const;
    bool Pending(ParameterId id) const { return pending_[static_cast<std::size_t>(id)]; }

    // A person's change. Unless the rules refuse it, the parameters it sets (a rule may set
    // more than the one asked for) are shown as requested; the result names what to send.
    Change Request(ParameterId id, int value);
    // Several changes at once, judged together (Rules::Apply).
    Change Request(const std::vector<Assignment>& changes);

    // The status words the requests since the last call need on the device, ascending; the
    // dispatcher sends them for the person's change that made them.
    std::vector<int> TakeRequestedWords();
    // The level to write for a wiper parameter (0..63), noted as sent: a report that comes
    // after it answers this request.
    int LevelToSend(ParameterId id);

    // A whole state put in place of what is shown (a stored set on its way to the device): each
    // choice of its status words becomes a request. No rule is asked: a set holds what the
    // controls showed, which may be a choice a person could not make now.
    void PutStatusWords(const DeviceState& state);

    // Whether a person can choose the choice now: controls active and the rules allow it (they
    // are told which status words' last write failed).
    bool Enabled(ParameterId id, int choice) const;
    bool Active() const { return active_; }
    bool StatusActive() const { return statusActive_; }

    // The device runs a new program and reported its version.
    void ShowProgramVersion(int program);
    // The device took a new serial number; entered is the text the person gave for it.
    void SerialNumberWritten(int serial, const QString& entered);

    // The simulated multi-function input, true = closed: which live-value command the poll
    // uses. Changing it sends nothing; it reaches the device with the next poll.
    bool MFInput() const { return mfInput_; }
    void SetMFInput(bool closed);

    int Subscribe(Observer observer);
    void Unsubscribe(int id);

    // IDeviceView
    std::int32_t ComposeStatus(int word) override;
    void ShowStatus(int word, std::int32_t value) override;
    void ShowWiper(std::uint8_t poti, std::uint8_t value) override;
    void ShowVersion(int programVersion, int moduleVersion, int serial) override;
    void AllButtons(bool active) override;
    void AllStatus(bool active) override;
    // The device is gone: its values and version are unknown again, and no control shows one.
    // A request not yet sent stays.
    void Forget() override;

private:
    void Notify(What what, ParameterId id);
    void NotifyAll(What what);
    // A device or a set may hold what the rules forbid (the pilot tone with the VOX threshold
    // "Aus"): once the controls are usable they show what the rules decide, and the next
    // write of the word carries it.
    void HoldRules();
    // Shows value as requested until the device answers for it.
    void Ask(ParameterId id, int value);
    // A report of the parameter's word or wiper ends its request only when the request went
    // out before it; a newer one is still on its way and stays shown.
    void Settle(ParameterId id);
    void MarkSent(ParameterId id);

    DeviceState reported_;
    DeviceState requested_;
    std::array<bool, kParameterCount> pending_{};
    // Counts each parameter's requests, and the count as it was when its word or wiper was
    // last composed for the device.
    std::array<unsigned, kParameterCount> requests_{};
    std::array<unsigned, kParameterCount> sent_{};
    unsigned requestedWords_ = 0; // bit per status word
    // Composed for a write and not yet answered: the next report of the word is the answer.
    std::array<bool, kStatusWords> answerAwaited_{};
    std::array<bool, kStatusWords> wordKnown_{};
    std::array<bool, kWipers> wiperKnown_{};
    std::optional<Version> version_;
    Information information_;
    bool active_ = false;
    bool statusActive_ = false;
    bool mfInput_ = false;
    unsigned failedWords_ = 0; // bit per status word whose last write failed
    std::map<int, Observer> observers_;
    int nextObserver_ = 0;
};

} // namespace qxmodel
