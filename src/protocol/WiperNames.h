#pragma once

#include "protocol/TranslationMarker.h"

#include <array>
#include <cstddef>

// The device's wipers as the user knows them, numbered as on the wire: the output level and
// the two microphone levels.
namespace QXProtocol {

// German; PotiName shows them translated.
inline constexpr std::array<const char*, 3> kWiperNames = {QT_TRANSLATE_NOOP("PotiName", "Ausgangspegel"),
                                                           QT_TRANSLATE_NOOP("PotiName", "Mikrofon1"),
                                                           QT_TRANSLATE_NOOP("PotiName", "Mikrofon2")};

// The name of wiper `poti`; null for any other number.
constexpr const char* WiperName(int poti)
{
    return poti >= 0 && poti < static_cast<int>(kWiperNames.size())
               ? kWiperNames[static_cast<std::size_t>(poti)]
               : nullptr;
}

} // namespace QXProtocol
