/*
 * Decides which changes are possible and which status words and levels they need on the device.
 * Apply works on a copy of the state: it sets every requested value, tests for refusals, lets
 * Enforce correct dependent values, and only then lists what to send and stores the copy. Enabled
 * and Offered answer the same questions for a single choice before it is made. Transferred
 * rebuilds a whole state without refusing anything, and ends with Enforce as well.
 */
#include "model/Rules.h"

#include <QCoreApplication>

#include <algorithm>

namespace qxmodel {

namespace {

// Both constants are 0 but index different parameters: this one a choice of multifunktion, the
// next one a choice of mikrofonauswahl.
constexpr int kMikrofonauswahlChoice = 0;
constexpr int kBothMicrophones = 0;
// "7200Hz" and "6400Hz": reported by a device or a set, never offered.
constexpr int kFirstOfferedHochpass = 2;

Change Refused(const QString& text)
{
    Change change;
    change.refused = true;
    change.refusal = text;
    return change;
}

} // namespace

bool Asks(const std::vector<Assignment>& changes, ParameterId id, int* value)
{
    // Without a match, value is left untouched, so a caller must give it a starting value.
    bool asked = false;
    for (const Assignment& change : changes) {
        if (change.id == id) {
            asked = true;
            if (value)
                *value = change.value;
        }
    }
    return asked;
}

void Rules::Enforce(DeviceState& state)
{
    if (state.Value(ParameterId::VoxSchwelle) == kVoxAus)
        state.SetValue(ParameterId::Zusatzfunktion, 0);
}

Change Rules::Apply(DeviceState& state, const std::vector<Assignment>& changes)
{
    // Refusals return before this copy is stored, which is what leaves the caller's state
    // unchanged.
    DeviceState after = state;
    for (const Assignment& change : changes)
        after.SetValue(change.id, change.value);
    // Refuses only when the pilot tone itself was asked for. Setting vox-schwelle to 3 alone while
    // the tone is on passes, and Enforce then switches the tone off, so words 1 and 2 are both
    // sent.
    if (after.Value(ParameterId::VoxSchwelle) == kVoxAus && after.Value(ParameterId::Zusatzfunktion) != 0 &&
        Asks(changes, ParameterId::Zusatzfunktion))
        return Refused(QCoreApplication::translate(
            "Rules", "zusatzfunktion=Pilotton 3180Hz ist nicht wählbar, solange vox-schwelle \"Aus\" ist"));
    // -1 matches no choice, in case multifunktion is not among the changes.
    int multi = -1;
    if (Asks(changes, ParameterId::Multifunktion, &multi) && multi == kMikrofonauswahlChoice &&
        after.Value(ParameterId::Mikrofonauswahl) != kBothMicrophones) {
        return Refused(QCoreApplication::translate(
            "Rules", "multifunktion=Mikrofonauswahl ist nur wählbar, solange mikrofonauswahl "
                     "\"Mikro1 oder Mikro2\" ist"));
    }
    // Must run before the words are compared, or a word that only Enforce altered would be missing
    // from the list.
    Enforce(after);

    Change change;
    for (int word = 0; word < kStatusWords; ++word) {
        // A word is sent if its bits differ or if a change named one of its parameters; asking for
        // the value already set therefore still sends the word.
        bool touched =
            after.status[static_cast<std::size_t>(word)] != state.status[static_cast<std::size_t>(word)];
        for (const Assignment& a : changes) {
            const Parameter& p = Param(a.id);
            touched = touched || (p.place == Place::Status && p.index == word);
        }
        if (touched)
            change.words.push_back(word);
    }
    // Each wiper assignment gives its own entry in the order asked, so a potentiometer named twice
    // appears twice.
    for (const Assignment& a : changes) {
        const Parameter& p = Param(a.id);
        if (p.place == Place::Wiper)
            change.wipers.emplace_back(p.index, a.value & FieldMask(p));
    }
    state = after;
    return change;
}

Change Rules::Apply(DeviceState& state, ParameterId id, int value)
{
    return Apply(state, std::vector<Assignment>{{id, value}});
}

bool Rules::Enabled(const DeviceState& state, ParameterId id, int choice, unsigned failedWords)
{
    switch (id) {
    case ParameterId::Ausgangsbereich:
        // Tests the bit of the word that carries this parameter: ausgangsbereich lives in word 0,
        // so failedWords = 1 disables all its choices.
        return (failedWords & (1U << Param(ParameterId::Ausgangsbereich).index)) == 0;
    case ParameterId::Zusatzfunktion: return state.Value(ParameterId::VoxSchwelle) != kVoxAus;
    case ParameterId::Multifunktion:
        return choice != kMikrofonauswahlChoice ||
               state.Value(ParameterId::Mikrofonauswahl) == kBothMicrophones;
    default: return Offered(id, choice);
    }
}

bool Rules::Offered(ParameterId id, int choice)
{
    return id != ParameterId::Hochpass || choice >= kFirstOfferedHochpass;
}

QString Rules::Unoffered(const std::vector<Assignment>& changes)
{
    for (const Assignment& a : changes) {
        if (!Offered(a.id, a.value))
            return QCoreApplication::translate("Rules", "%1=%2 ist nicht wählbar")
                .arg(QString::fromLatin1(Param(a.id).name), ValueText(Param(a.id), a.value));
    }
    return {};
}

DeviceState Rules::Transferred(const DeviceState& shown)
{
    // Starting from the defaults matters for negative words: DecodeWord then calls nothing, and
    // the default choices remain.
    DeviceState sent = DeviceState::Defaults();
    // A zusatzfunktion field of 2 has no code, decodes to choice 1 and is stored as code 1.
    for (int word = 0; word < kStatusWords; ++word)
        DecodeWord(word, shown.status[static_cast<std::size_t>(word)],
                   [&sent](ParameterId id, int choice) { sent.SetValue(id, choice); });
    for (std::size_t poti = 0; poti < sent.wipers.size(); ++poti)
        sent.wipers[poti] = std::clamp(shown.wipers[poti], 0, kLevelMax);
    // Comes last because the decoded words can again combine the pilot tone with the threshold
    // that forbids it.
    Enforce(sent);
    return sent;
}

} // namespace qxmodel
