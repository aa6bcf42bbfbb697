#pragma once

#include "model/ParameterMap.h"

#include <array>
#include <cstdint>
#include <functional>

namespace qxmodel {

// The device's settings as the program knows them: the five status words and three wipers.
// Plain data; reading and writing them on the device is the link's business.
struct DeviceState {
    std::array<std::int32_t, kStatusWords> status{};
    std::array<int, kWipers> wipers{};

    // The values a new parameter set starts with.
    static DeviceState Defaults();

    // The choice (or level) a parameter has in this state.
    int Value(ParameterId id) const;
    // Stores a choice (or level) into its field; the other fields of the word stay.
    void SetValue(ParameterId id, int value);
};

// Composes a status word from the choices choiceOf gives for the parameters it carries;
// each field is masked to its width before it is shifted into place.
std::int32_t ComposeWord(int word, const std::function<int(ParameterId)>& choiceOf);

// Decodes a status word into the choices of its parameters, in the order of kParameters. A
// negative word (a failed read or write) gives nothing.
void DecodeWord(int word, std::int32_t value, const std::function<void(ParameterId, int)>& setChoice);

} // namespace qxmodel
