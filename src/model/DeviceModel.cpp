/*
 * Holds the device's values in two layers: reported_ is what the device last said, requested_ what
 * was asked for, and pending_ decides per parameter which one is shown. A request passes the
 * rules, becomes pending and marks its status words; TakeRequestedWords hands these out,
 * ComposeStatus builds each word, and ShowStatus takes in the answer. The counters requests_ and
 * sent_ let an answer settle only a choice that has not been asked for again since it went out.
 * Observers are told after the state has changed, so they can read it back at once.
 */
#include "model/DeviceModel.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace qxmodel {

namespace {

ParameterId WiperParameter(int poti)
{
    for (int i = 0; i < kParameterCount; ++i) {
        const Parameter& p = kParameters[static_cast<std::size_t>(i)];
        if (p.place == Place::Wiper && p.index == poti)
            return static_cast<ParameterId>(i);
    }
    // Reached only if no parameter is tied to this wiper; ShowWiper has already turned away
    // numbers out of range.
    return ParameterId::Ausgang;
}

} // namespace

// The index counts wipers or status words depending on place. All parameters of one word therefore
// become known together.
bool DeviceModel::Known(ParameterId id) const
{
    const Parameter& p = Param(id);
    const auto index = static_cast<std::size_t>(p.index);
    return p.place == Place::Wiper ? wiperKnown_[index] : wordKnown_[index];
}

int DeviceModel::Value(ParameterId id) const
{
    return Pending(id) ? requested_.Value(id) : reported_.Value(id);
}

// Builds a separate copy, so callers can compare or alter it without touching the model.
DeviceState DeviceModel::Shown() const
{
    DeviceState shown = reported_;
    for (int i = 0; i < kParameterCount; ++i) {
        const auto id = static_cast<ParameterId>(i);
        if (Pending(id))
            shown.SetValue(id, requested_.Value(id));
    }
    return shown;
}

Change DeviceModel::Request(ParameterId id, int value)
{
    return Request(std::vector<Assignment>{{id, value}});
}

Change DeviceModel::Request(const std::vector<Assignment>& changes)
{
    const DeviceState before = Shown();
    DeviceState after = before;
    Change change = Rules::Apply(after, changes);
    // A refused request leaves before anything is stored; only the local copy was handed to the
    // rules.
    if (change.refused)
        return change;
    std::vector<ParameterId> changed;
    for (int i = 0; i < kParameterCount; ++i) {
        const auto other = static_cast<ParameterId>(i);
        // A parameter named in the request is asked for even if its value stays the same. This
        // raises its counter, so the answer to an older write cannot settle it. Other parameters
        // join only if a rule changed them.
        if (!Asks(changes, other) && after.Value(other) == before.Value(other))
            continue;
        Ask(other, after.Value(other));
        changed.push_back(other);
    }
    // One bit per word: words 1 and 3 set binary 1010. Asking twice before the words are taken
    // still yields each word once.
    for (const int word : change.words)
        requestedWords_ |= 1U << word;
    // Told in a second pass, so that an observer sees the complete new state and not half of a
    // rule's changes.
    for (const ParameterId other : changed)
        Notify(What::Value, other);
    // A rule ties the choices of one parameter to the value of another.
    NotifyAll(What::Enabled);
    return change;
}

// Makes every status parameter pending without applying the rules or marking requestedWords_, so
// TakeRequestedWords does not report these words; wipers are left alone.
void DeviceModel::PutStatusWords(const DeviceState& state)
{
    for (int i = 0; i < kParameterCount; ++i) {
        const auto id = static_cast<ParameterId>(i);
        if (Param(id).place != Place::Status)
            continue;
        Ask(id, state.Value(id));
    }
    NotifyAll(What::Value);
    NotifyAll(What::Enabled);
}

void DeviceModel::Ask(ParameterId id, int value)
{
    const auto index = static_cast<std::size_t>(id);
    requested_.SetValue(id, value);
    pending_[index] = true;
    ++requests_[index];
}

// Returns the marked words in ascending order and clears the marks, so a second call without a new
// request gives an empty list.
std::vector<int> DeviceModel::TakeRequestedWords()
{
    std::vector<int> words;
    for (int word = 0; word < kStatusWords; ++word) {
        if (requestedWords_ & (1U << word))
            words.push_back(word);
    }
    requestedWords_ = 0;
    return words;
}

int DeviceModel::LevelToSend(ParameterId id)
{
    MarkSent(id);
    // Limits only the number sent; the request itself keeps its value.
    return std::clamp(Value(id), 0, kLevelMax);
}

void DeviceModel::MarkSent(ParameterId id)
{
    sent_[static_cast<std::size_t>(id)] = requests_[static_cast<std::size_t>(id)];
}

// If request 3 was sent and request 4 came before the answer, the counters differ and the
// parameter stays pending. Clearing it would make the newer choice jump back to the reported
// value.
void DeviceModel::Settle(ParameterId id)
{
    const auto index = static_cast<std::size_t>(id);
    if (sent_[index] == requests_[index])
        pending_[index] = false;
}

bool DeviceModel::Enabled(ParameterId id, int choice) const
{
    if (!active_)
        return false;
    // Judged on the shown state, so a choice not yet confirmed already affects what else can be
    // chosen.
    return Rules::Enabled(Shown(), id, choice, failedWords_);
}

int DeviceModel::Subscribe(Observer observer)
{
    observers_.emplace(nextObserver_, std::move(observer));
    return nextObserver_++;
}

void DeviceModel::Unsubscribe(int id)
{
    observers_.erase(id);
}

// Works on a copy of the list, so an observer removed during the round is still called in that
// round and must remain callable until it ends.
void DeviceModel::Notify(What what, ParameterId id)
{
    // An observer may subscribe or leave while it is told.
    const auto observers = observers_;
    for (const auto& [key, observer] : observers)
        observer(what, id);
}

void DeviceModel::NotifyAll(What what)
{
    const auto observers = observers_;
    for (int i = 0; i < kParameterCount; ++i) {
        for (const auto& [key, observer] : observers)
            observer(what, static_cast<ParameterId>(i));
    }
}

std::int32_t DeviceModel::ComposeStatus(int word)
{
    // What is composed here goes out: a report after it answers these requests.
    answerAwaited_[static_cast<std::size_t>(word)] = true;
    // Marks the word's parameters as sent, which lets the next report settle them unless they are
    // asked for again.
    for (int i = 0; i < kParameterCount; ++i) {
        const Parameter& p = kParameters[static_cast<std::size_t>(i)];
        if (p.place == Place::Status && p.index == word)
            MarkSent(static_cast<ParameterId>(i));
    }
    const DeviceState shown = Shown();
    return ComposeWord(word, [&shown](ParameterId id) { return shown.Value(id); });
}

void DeviceModel::ShowStatus(int word, std::int32_t value)
{
    if (word < 0 || word >= kStatusWords)
        return;
    const unsigned failedBefore = failedWords_;
    if (value < 0)
        failedWords_ |= 1U << word;
    else
        failedWords_ &= ~(1U << word);
    // Taken back on a failed answer too, so that a later plain read is not mistaken for the answer
    // to this write.
    const bool answer = std::exchange(answerAwaited_[static_cast<std::size_t>(word)], false);
    if (value >= 0) {
        // Must be taken before reported_ changes and Settle runs, as it stands for what was sent.
        // If 2 was shown and the answer decodes to 1, the parameter is listed as overruled.
        const DeviceState before = Shown();
        reported_.status[static_cast<std::size_t>(word)] = value;
        wordKnown_[static_cast<std::size_t>(word)] = true;
        std::vector<ParameterId> decoded;
        std::vector<ParameterId> overruled;
        DecodeWord(word, value, [&](ParameterId id, int choice) {
            // The answer to a write: the word went out composed from what was shown.
            if (answer && before.Value(id) != choice)
                overruled.push_back(id);
            Settle(id);
            decoded.push_back(id);
        });
        for (const ParameterId id : decoded)
            Notify(What::Value, id);
        for (const ParameterId id : overruled)
            Notify(What::Overruled, id);
        NotifyAll(What::Enabled);
    } else if (failedWords_ != failedBefore) {
        // A repeated failure of the same word changes nothing and sends no notice.
        NotifyAll(What::Enabled);
    }
}

void DeviceModel::ShowWiper(std::uint8_t poti, std::uint8_t value)
{
    if (poti >= kWipers)
        return;
    reported_.wipers[poti] = value;
    wiperKnown_[poti] = true;
    const ParameterId id = WiperParameter(poti);
    // A level asked for again since it was sent stays pending and remains the shown one.
    Settle(id);
    Notify(What::Value, id);
}

void DeviceModel::ShowVersion(int programVersion, int moduleVersion, int serial)
{
    version_ = Version{programVersion, moduleVersion, serial};
    information_ = {QString::number(programVersion), QString::number(moduleVersion), QString::number(serial)};
    Notify(What::Version, ParameterId::Ausgang);
}

void DeviceModel::ShowProgramVersion(int program)
{
    // Without a known version only the text below changes; version_ stays empty until ShowVersion
    // fills it.
    if (version_)
        version_->program = program;
    information_.program = QString::number(program);
    Notify(What::Version, ParameterId::Ausgang);
}

void DeviceModel::SerialNumberWritten(int serial, const QString& entered)
{
    if (version_)
        version_->serial = serial;
    information_.serial = entered;
    Notify(What::Version, ParameterId::Ausgang);
}

void DeviceModel::SetMFInput(bool closed)
{
    mfInput_ = closed;
    Notify(What::Input, ParameterId::Ausgang);
}

void DeviceModel::AllButtons(bool active)
{
    // Set before the notices, because observers that call Enabled in response must see the new
    // state.
    active_ = active;
    if (active)
        HoldRules();
    NotifyAll(What::Enabled);
}

// Brings the shown state in line with the rules and turns each correction into a pending request.
// Ask marks no word, so TakeRequestedWords does not return the words corrected here.
void DeviceModel::HoldRules()
{
    const DeviceState shown = Shown();
    DeviceState held = shown;
    Rules::Enforce(held);
    for (int i = 0; i < kParameterCount; ++i) {
        const auto id = static_cast<ParameterId>(i);
        if (held.Value(id) == shown.Value(id))
            continue;
        Ask(id, held.Value(id));
        Notify(What::Value, id);
    }
}

// Clears only the known flags and the version. Reported and pending values stay, so Value still
// returns a number and Known must be asked to tell whether it counts.
void DeviceModel::Forget()
{
    wordKnown_.fill(false);
    wiperKnown_.fill(false);
    version_.reset();
    NotifyAll(What::Value);
}

void DeviceModel::AllStatus(bool active)
{
    statusActive_ = active;
    Notify(What::Status, ParameterId::Ausgang);
}

} // namespace qxmodel
