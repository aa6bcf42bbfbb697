#include "model/DeviceState.h"

#include <optional>

namespace qxmodel {

namespace {

// Word 1 is decoded additional function first: the window's pilot-tone frame must see its own
// value before the absorber strength and function code change.
constexpr std::array<std::array<std::optional<ParameterId>, 4>, kStatusWords> kDecodeOrder = {{
    {ParameterId::Ausgangsbereich, ParameterId::Mikrofonauswahl, ParameterId::Elektret1, ParameterId::Elektret2},
    {ParameterId::Zusatzfunktion, ParameterId::Absorberwirkung, ParameterId::Multifunktion},
    {ParameterId::VoxSchwelle, ParameterId::VoxHaltezeit, ParameterId::GalaAnhebung},
    {ParameterId::Messtonpegel, ParameterId::GalaSteuergeschwindigkeit, ParameterId::GalaKopplung, ParameterId::Agc},
    {ParameterId::Hochpass, ParameterId::Tiefpass},
}};

} // namespace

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
    word = (word & ~(FieldMask(p) << p.shift)) | (FieldOfChoice(p, value) << p.shift);
}

std::int32_t ComposeWord(int word, const std::function<int(ParameterId)>& choiceOf)
{
    std::int32_t value = 0;
    for (std::size_t i = 0; i < kParameters.size(); ++i) {
        const Parameter& p = kParameters[i];
        if (p.place == Place::Status && p.index == word)
            value += FieldOfChoice(p, choiceOf(static_cast<ParameterId>(i))) << p.shift;
    }
    return value;
}

void DecodeWord(int word, std::int32_t value, const std::function<void(ParameterId, int)>& setChoice)
{
    if (value < 0 || word < 0 || word >= kStatusWords)
        return;
    for (const std::optional<ParameterId> id : kDecodeOrder[static_cast<std::size_t>(word)]) {
        if (!id)
            continue;
        const Parameter& p = Param(*id);
        setChoice(*id, ChoiceOfField(p, (value >> p.shift) & FieldMask(p)));
    }
}

} // namespace qxmodel
