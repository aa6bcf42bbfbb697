#pragma once

#include "model/ParameterMap.h"

#include <array>
#include <cstddef>
#include <functional>

namespace qxmodel {

// A whole set on its way to the device (or the device's values into a set), one step per
// control in the order the device takes them: each control sends its status word or its
// level, so a word shared by several controls goes out once for each of them.
// clang-format off
inline constexpr std::array<ParameterId, kParameterCount> kSetTransferOrder = {
    ParameterId::Ausgangsbereich, ParameterId::Elektret1,   ParameterId::Elektret2,    ParameterId::Mikrofonauswahl, ParameterId::Absorberwirkung, ParameterId::Zusatzfunktion,
    ParameterId::Multifunktion,   ParameterId::VoxSchwelle, ParameterId::VoxHaltezeit, ParameterId::GalaAnhebung,    ParameterId::Messtonpegel,    ParameterId::GalaSteuergeschwindigkeit,
    ParameterId::GalaKopplung,    ParameterId::Agc,         ParameterId::Tiefpass,     ParameterId::Hochpass,        ParameterId::Ausgang,         ParameterId::Mikro1,
    ParameterId::Mikro2,
};
// clang-format on

// A parameter forgotten here would leave a zero-filled slot that sends the first parameter
// twice and the new one never.
constexpr bool NamesEveryParameterOnce(const std::array<ParameterId, kParameterCount>& order)
{
    std::array<int, kParameterCount> seen{};
    for (const ParameterId id : order)
        ++seen[static_cast<std::size_t>(id)];
    for (const int count : seen)
        if (count != 1)
            return false;
    return true;
}
static_assert(NamesEveryParameterOnce(kSetTransferOrder), "kSetTransferOrder must name every parameter once");

// The one procedure of the window's "Einstellungen zum Quietrix" and qxctl's load-set: send
// runs a step and tells whether its own send reached its target; the EEPROM gets its time
// (between) after each step but the last; the first step that fails ends the transfer.
// advanced follows each step that succeeded. Gives whether every step succeeded.
struct SetTransferSteps {
    std::function<bool(ParameterId)> send;
    std::function<void()> between;
    std::function<void()> advanced;
};
bool TransferSet(const SetTransferSteps& steps);

} // namespace qxmodel
