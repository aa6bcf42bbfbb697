/*
 * Reads and writes the device through the link's procedures, with DeviceAccess standing where the
 * window would: Own plugs its model, delayed store, report and live display into the link. Results
 * of a link call come back through those callbacks or in model_, and the methods here turn them
 * into a value or into a failure with its text in error_. Wiper levels take two steps: ChangeLevel
 * sets and compares, Store makes them permanent.
 */
#include "qxctl/DeviceAccess.h"

#include "link/DeviceFlags.h"
#include "model/SetTransfer.h"

#include <QCoreApplication>

#include <array>

namespace {

constexpr std::int64_t kPollPeriodUs = 100'000;
constexpr std::int64_t kStoreDelayUs = 500'000;

// The link's status-word procedures, by word.
constexpr std::array<void (TSendReceive::*)(), qxmodel::kStatusWords> kSendStatus = {
    &TSendReceive::SendQXStatus0_ToQX, &TSendReceive::SendQXStatus1_ToQX, &TSendReceive::SendQXStatus2_ToQX,
    &TSendReceive::SendQXStatus3_ToQX, &TSendReceive::SendQXStatus4_ToQX};

// A window's message on the command line: its carriage returns end lines.
QString Lines(QString text)
{
    return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

} // namespace

QString NotConnectedText()
{
    // A terminal wraps the text itself; the window's fixed break would only cut it.
    return TSendReceive::NotConnectedText().remove(QLatin1Char('\r'));
}

LinkServices DeviceAccess::Own(LinkServices services)
{
    // Runs while link_ is being built, so it may use just the members declared before link_:
    // model_ and outerReport_ are ready, error_ is not. Moving link_ further up would let the
    // default initialisers undo what is set here.
    outerReport_ = services.report;
    services.view = &model_;
    services.delayedStore = this;
    services.report = this;
    services.live = this;
    return services;
}

DeviceAccess::DeviceAccess(const LinkServices& services)
    : link_(Own(services))
{
}

bool DeviceAccess::Fail(const QString& text)
{
    error_ = text;
    return false;
}

void DeviceAccess::Setzen(std::uint8_t poti, std::uint16_t wert)
{
    // ChangeLevel takes this pair as the proof that the level arrived; it is widened to int to be
    // compared with the pair requested.
    scheduled_ = std::make_pair(static_cast<int>(poti), static_cast<int>(wert));
}

void DeviceAccess::ReportError(const QString& text)
{
    // A level the device does not take is the command's own failure, told once as its error.
    if (keepReport_) {
        // A later report replaces an earlier one, so ChangeLevel shows the last reason the link
        // gave.
        reported_ = text;
        return;
    }
    if (outerReport_)
        outerReport_->ReportError(text);
}

bool DeviceAccess::Present()
{
    link_.InitParallelschnittstelle();
    if (!link_.QxKling())
        return Fail(NotConnectedText());
    return true;
}

std::optional<DeviceAccess::Identity> DeviceAccess::ReadIdentity()
{
    TSendReceive::Operation operation(link_);
    // Both must hold: the link's success says that the exchange worked, and the model must hold a
    // version before it is dereferenced below.
    if (!link_.ReadVersion() || !model_.VersionRead()) {
        Fail(NotConnectedText());
        return std::nullopt;
    }
    const qxmodel::DeviceModel::Version& version = *model_.VersionRead();
    return Identity{version.program, version.module, version.serial};
}

std::optional<DeviceAccess::Info> DeviceAccess::ReadInfo()
{
    if (!link_.ReadAll() || !model_.VersionRead()) {
        Fail(NotConnectedText());
        return std::nullopt;
    }
    const qxmodel::DeviceModel::Version& version = *model_.VersionRead();
    return Info{version.program, version.module, version.serial, model_.Reported()};
}

std::optional<qxmodel::DeviceState> DeviceAccess::ReadState()
{
    const auto info = ReadInfo();
    if (!info)
        return std::nullopt;
    return info->state;
}

bool DeviceAccess::SendStatusWord(int word)
{
    if (!CheckedStatusWord(word))
        return false;
    link_.WaitFor_E2Rom_Rdy();
    return true;
}

bool DeviceAccess::CheckedStatusWord(int word)
{
    // Taken before sending, because it is the value the answer is held against. word indexes
    // kSendStatus and status unchecked, so it has to lie in 0 to kStatusWords - 1.
    const std::int32_t value = model_.ComposeStatus(word);
    (link_.*kSendStatus[static_cast<std::size_t>(word)])();
    if (!QXConnected)
        return Fail(NotConnectedText());
    const std::int32_t answer = model_.Reported().status[static_cast<std::size_t>(word)];
    if (answer != value) {
        return Fail(QCoreApplication::translate("DeviceAccess",
                                                "Fehler Im Quietrix: Statuswort %1 entspricht nicht dem "
                                                "Vorgabewert (gesendet %2, gelesen %3)")
                        .arg(word)
                        .arg(value)
                        .arg(answer));
    }
    return true;
}

bool DeviceAccess::Send(const qxmodel::Change& change)
{
    TSendReceive::Operation operation(link_);
    // The first failure ends the change; words and levels already sent are not taken back.
    for (const int word : change.words) {
        if (!SendStatusWord(word))
            return false;
    }
    // A level is stored permanently at once: nothing waits to do it later.
    for (const auto& level : change.wipers) {
        if (!ChangeLevel(level.first, level.second) || !Store({level}, 0))
            return false;
    }
    return true;
}

bool DeviceAccess::SendSet(const qxmodel::DeviceState& state)
{
    TSendReceive::Operation operation(link_);
    // CheckedStatusWord composes each word from the model, so the whole set goes in before the
    // first one is sent.
    model_.PutStatusWords(state);
    std::vector<std::pair<int, int>> levels;
    const bool sent = qxmodel::TransferSet({
        [&](qxmodel::ParameterId id) {
            const qxmodel::Parameter& p = qxmodel::Param(id);
            if (p.place == qxmodel::Place::Status)
                return CheckedStatusWord(p.index);
            const int value = state.wipers[static_cast<std::size_t>(p.index)];
            levels.emplace_back(p.index, value);
            return ChangeLevel(p.index, value);
        },
        [this] { link_.WaitFor_E2Rom_Rdy(); },
        {},
    });
    // The levels are stored together, and only after the whole transfer succeeded. A level that
    // failed is in the list too, but sent is then false and the list goes unused.
    return sent && StoreLevels(levels);
}

bool DeviceAccess::ChangeLevel(int poti, int value)
{
    // Cleared so that the result of an earlier level cannot pass for this one. Setting wiper 2 to
    // 40 succeeds if Setzen(2, 40) has left (2, 40) in scheduled_ when ChangeWiper returns; if it
    // is still empty, it compares unequal and the last reported text becomes the error.
    scheduled_.reset();
    reported_.clear();
    keepReport_ = true;
    const bool connected = link_.ChangeWiper(static_cast<std::uint8_t>(poti), value);
    keepReport_ = false;
    if (!connected)
        return Fail(NotConnectedText());
    if (scheduled_ != std::make_pair(poti, value))
        return Fail(Lines(reported_));
    return true;
}

bool DeviceAccess::Store(const std::vector<std::pair<int, int>>& levels, std::int64_t delayUs)
{
    // Send and SendSet call this with an Operation of their own already open, so the two nest.
    TSendReceive::Operation operation(link_);
    if (delayUs > 0)
        link_.PerformanceWait(delayUs);
    const QString failure = link_.StoreWipers(levels);
    if (!failure.isEmpty())
        return Fail(Lines(failure));
    return true;
}

bool DeviceAccess::StoreLevels(const std::vector<std::pair<int, int>>& levels)
{
    return Store(levels, kStoreDelayUs);
}

bool DeviceAccess::WriteSerial(int serial)
{
    if (!link_.WriteSerialNumber(serial))
        return Fail(
            QCoreApplication::translate("DeviceAccess", "Die Seriennummer wurde fehlerhaft übertragen !"));
    // The model is told the number only after the link confirmed the write.
    model_.SerialNumberWritten(serial, QString::number(serial));
    return true;
}

void DeviceAccess::ShowLiveValues(std::uint16_t level, std::uint16_t gala, std::uint16_t flags)
{
    live_ = qxmodel::LiveValues::FromWords(level, gala, flags);
}

std::optional<qxmodel::LiveValues> DeviceAccess::ReadLive()
{
    if (!link_.ReadQXWerte()) {
        Fail(NotConnectedText());
        return std::nullopt;
    }
    // Filled by ShowLiveValues during ReadQXWerte; after a failed poll older values may remain in
    // live_, but they are not handed out.
    return live_;
}

void DeviceAccess::WaitPollPeriod()
{
    TSendReceive::WorkScope poll(link_, TSendReceive::Work::LivePoll);
    link_.PerformanceWait(kPollPeriodUs);
}
