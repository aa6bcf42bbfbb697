#pragma once

#include "model/DeviceState.h"

#include <QString>

#include <utility>
#include <vector>

namespace qxmodel {

// One value a person asks for: a choice, or a level.
struct Assignment {
    ParameterId id;
    int value;
};

// Whether the changes ask for the parameter; value, when given, gets the last value asked.
bool Asks(const std::vector<Assignment>& changes, ParameterId id, int* value = nullptr);

// What a person's change needs on the device, or why it cannot be made.
struct Change {
    bool refused = false;
    QString refusal;                         // German, for the person who asked
    std::vector<int> words;                  // status words to send, in ascending order
    std::vector<std::pair<int, int>> wipers; // (potentiometer, level of six bits) as asked
};

// The rules that tie one setting to another, in one place for the window and the command line:
// the pilot tone rides on the VOX output, so with the VOX threshold "Aus" it is off and cannot
// be chosen; the multi-function input selects the microphone only while both microphones are in
// use; the two upper high-pass frequencies can be shown but not chosen in the window.
class Rules {
public:
    // Applies the changes to state together, so a refusal looks at the state they make up.
    // Words to send ascend, so that the pilot tone goes off (word 1) before the VOX threshold
    // (word 2) reaches the device. A refused change leaves state as it was.
    static Change Apply(DeviceState& state, const std::vector<Assignment>& changes);
    static Change Apply(DeviceState& state, ParameterId id, int value);

    // Whether the window offers the choice of a parameter in this state. failedWords has a bit
    // per status word whose last write failed: the output level range cannot be chosen until
    // its word gets through again.
    static bool Enabled(const DeviceState& state, ParameterId id, int choice, unsigned failedWords = 0);
    // Whether the window ever offers the choice, whatever the state; a program's own writing
    // of a value (a device's or a set's) is not asked.
    static bool Offered(ParameterId id, int choice);
    // The refusal of the first change whose choice is never offered, or an empty text: the
    // command line cannot choose what the window cannot.
    static QString Unoffered(const std::vector<Assignment>& changes);

    // What the tree's transfer sends for a state put into the controls (a set to the device, or
    // the device into a set): every status word decoded into its choices and composed again,
    // so bits outside the fields drop out and a field value without a choice becomes the code
    // of the choice it shows; a negative word (nothing to show) leaves the choices a new set
    // starts with; levels are limited to 0..63 as the sliders limit them; the rules hold.
    static DeviceState Transferred(const DeviceState& shown);

    // Makes the state keep the rules where a rule decides a value by itself.
    static void Enforce(DeviceState& state);
};

} // namespace qxmodel
