/*
 * Packs choices into status words and unpacks them again, with kParameters as the only source of
 * shifts, widths and codes. A choice passes through FieldOfChoice and a shift on its way into a
 * word, and through a shift, a mask and ChoiceOfField on its way out. Levels skip all that and sit
 * in their own array, cut to the width of their field.
 */
#include "model/DeviceState.h"

namespace qxmodel {

DeviceState DeviceState::Defaults()
{
    DeviceState state;
    for (std::size_t i = 0; i < kParameters.size(); ++i)
        state.SetValue(static_cast<ParameterId>(i), kParameters[i].defaultValue);
    return state;
}

int DeviceState::Value(ParameterId id) const
{
    const Parameter& p = Param(id);
    if (p.place == Place::Wiper)
        return wipers[static_cast<std::size_t>(p.index)];
    const std::int32_t word = status[static_cast<std::size_t>(p.index)];
    return ChoiceOfField(p, (word >> p.shift) & FieldMask(p));
}

void DeviceState::SetValue(ParameterId id, int value)
{
    const Parameter& p = Param(id);
    if (p.place == Place::Wiper) {
        wipers[static_cast<std::size_t>(p.index)] = value & FieldMask(p);
        return;
    }
    std::int32_t& word = status[static_cast<std::size_t>(p.index)];
    // Clears the old field before the new one goes in: vox-haltezeit choice 2 clears 3 << 2 = 12
    // and sets 2 << 2 = 8.
    word = (word & ~(FieldMask(p) << p.shift)) | (FieldOfChoice(p, value) << p.shift);
}

std::int32_t ComposeWord(int word, const std::function<int(ParameterId)>& choiceOf)
{
    std::int32_t value = 0;
    for (std::size_t i = 0; i < kParameters.size(); ++i) {
        const Parameter& p = kParameters[i];
        // Adding equals OR here because the fields of a word don't overlap; bits that belong to no
        // field come out as 0.
        if (p.place == Place::Status && p.index == word)
            value += FieldOfChoice(p, choiceOf(static_cast<ParameterId>(i))) << p.shift;
    }
    return value;
}

void DecodeWord(int word, std::int32_t value, const std::function<void(ParameterId, int)>& setChoice)
{
    if (value < 0 || word < 0 || word >= kStatusWords)
        return;
    for (std::size_t i = 0; i < kParameters.size(); ++i) {
        const Parameter& p = kParameters[i];
        if (p.place == Place::Status && p.index == word)
            setChoice(static_cast<ParameterId>(i), ChoiceOfField(p, (value >> p.shift) & FieldMask(p)));
    }
}

} // namespace qxmodel
