#pragma once

#include "protocol/QXProtocol.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// Every setting of the device the program can change, in one table: where it lives (a wiper
// or a bit field of one of the five status words), its choices with their captions, the
// choice an unlisted field value shows, and the value a new parameter set starts with. The
// window's choice frames, the status-word packing and the command line all read it here.
namespace qxmodel {

inline constexpr int kStatusWords = 5;
inline constexpr int kWipers = 3;
inline constexpr int kLevelMax = 63;
inline constexpr std::size_t kMaxChoices = 7;

enum class Place { Wiper, Status };

struct Parameter {
    const char* name;
    Place place;
    int index;                                     // the wiper (potentiometer 0..2) or the status word (0..4)
    int shift;                                     // of the field in its status word
    int width;                                     // of the field in bits
    int count;                                     // number of choices; 0 for a level
    std::array<const char*, kMaxChoices> captions; // by choice, UTF-8, blanks significant
    std::array<int, kMaxChoices> codes;            // the field value written for each choice
    int unlisted;                                  // the choice a field value without a choice shows
    int defaultValue;                              // choice, or level for a wiper
};

// The parameters in the order the command line lists them. Scoped, so that an id never meets
// the window's panel of the same name (`::Ausgangsbereich`).
enum class ParameterId {
    Ausgang,
    Mikro1,
    Mikro2,
    Ausgangsbereich,
    Mikrofonauswahl,
    Elektret1,
    Elektret2,
    Absorberwirkung,
    Multifunktion,
    Zusatzfunktion,
    VoxSchwelle,
    VoxHaltezeit,
    GalaAnhebung,
    Messtonpegel,
    GalaSteuergeschwindigkeit,
    GalaKopplung,
    Agc,
    Hochpass,
    Tiefpass,
};
inline constexpr int kParameterCount = static_cast<int>(ParameterId::Tiefpass) + 1;

namespace detail {
inline constexpr std::array<int, kMaxChoices> kPlainCodes = {0, 1, 2, 3, 4, 5, 6};
} // namespace detail

// clang-format off
inline constexpr std::array<Parameter, kParameterCount> kParameters = {{
    {"ausgang", Place::Wiper, 0, 0, 6, 0, {}, detail::kPlainCodes, 0, 50},
    {"mikro1", Place::Wiper, 1, 0, 6, 0, {}, detail::kPlainCodes, 0, 10},
    {"mikro2", Place::Wiper, 2, 0, 6, 0, {}, detail::kPlainCodes, 0, 10},
    {"ausgangsbereich", Place::Status, 0, 0, 2, 4,
     {"7,0..615mV", "1,8..150mV", "3,0..150mV", "0,8..039mV"}, detail::kPlainCodes, 0, 0},
    {"mikrofonauswahl", Place::Status, 0, 2, 2, 4,
     {QT_TRANSLATE_NOOP("Parameter", "Mikro1 oder Mikro2"), QT_TRANSLATE_NOOP("Parameter", "Mikro1"), QT_TRANSLATE_NOOP("Parameter", "Mikro2"), QT_TRANSLATE_NOOP("Parameter", "Mikro1 und Mikro2")}, detail::kPlainCodes, 0, 1},
    {"elektret1", Place::Status, 0, 4, 2, 3, {QT_TRANSLATE_NOOP("Parameter", "Aus"), "680", "10K"}, detail::kPlainCodes, 0, 0},
    {"elektret2", Place::Status, 0, 6, 2, 3, {QT_TRANSLATE_NOOP("Parameter", "Aus"), "680", "10K"}, detail::kPlainCodes, 0, 0},
    {"absorberwirkung", Place::Status, 1, 0, 2, 4, {QT_TRANSLATE_NOOP("Parameter", "Niedrig"), QT_TRANSLATE_NOOP("Parameter", "Mittel"), QT_TRANSLATE_NOOP("Parameter", "Hoch"), QT_TRANSLATE_NOOP("Parameter", "Hoch+")},
     detail::kPlainCodes, 0, 0},
    {"multifunktion", Place::Status, 1, 2, 4, 7,
     {QT_TRANSLATE_NOOP("Parameter", "Mikrofonauswahl"), QT_TRANSLATE_NOOP("Parameter", "Absorber Aus"), QT_TRANSLATE_NOOP("Parameter", "Messton Chirp"), QT_TRANSLATE_NOOP("Parameter", "Messton alternierend"), QT_TRANSLATE_NOOP("Parameter", "Messton 1000Hz"),
      QT_TRANSLATE_NOOP("Parameter", "Messton 3180/2500Hz"), QT_TRANSLATE_NOOP("Parameter", "Signalton")},
     {0, 1, 2, 6, 10, 14, 15}, 0, 1},
    {"zusatzfunktion", Place::Status, 1, 6, 2, 2, {QT_TRANSLATE_NOOP("Parameter", "Aus"), QT_TRANSLATE_NOOP("Parameter", "Pilotton 3180Hz")}, detail::kPlainCodes, 1, 0},
    {"vox-schwelle", Place::Status, 2, 0, 2, 4, {QT_TRANSLATE_NOOP("Parameter", "Hoch"), QT_TRANSLATE_NOOP("Parameter", "Mittel"), QT_TRANSLATE_NOOP("Parameter", "Niedrig"), QT_TRANSLATE_NOOP("Parameter", "Aus")}, detail::kPlainCodes, 0, 1},
    {"vox-haltezeit", Place::Status, 2, 2, 2, 4, {"330ms", "1100ms", "3300ms", "11000ms"},
     detail::kPlainCodes, 0, 2},
    {"gala-anhebung", Place::Status, 2, 4, 2, 4, {"  0dB", "+ 6dB", "+12dB", "+20dB"}, detail::kPlainCodes, 0, 0},
    {"messtonpegel", Place::Status, 3, 0, 2, 4, {"+ 6dBm", "  0dBm", "- 6dBm", "-12dBm"},
     detail::kPlainCodes, 0, 1},
    {"gala-steuergeschwindigkeit", Place::Status, 3, 2, 2, 4, {QT_TRANSLATE_NOOP("Parameter", "Langsam"), QT_TRANSLATE_NOOP("Parameter", "Mittel"), QT_TRANSLATE_NOOP("Parameter", "Schnell"), QT_TRANSLATE_NOOP("Parameter", "Schnell+")},
     detail::kPlainCodes, 0, 0},
    {"gala-kopplung", Place::Status, 3, 4, 2, 4, {QT_TRANSLATE_NOOP("Parameter", "Klein"), QT_TRANSLATE_NOOP("Parameter", "Mittel"), QT_TRANSLATE_NOOP("Parameter", "Groß"), QT_TRANSLATE_NOOP("Parameter", "Groß+")}, detail::kPlainCodes, 0, 0},
    {"agc", Place::Status, 3, 6, 1, 2, {QT_TRANSLATE_NOOP("Parameter", "Ein"), QT_TRANSLATE_NOOP("Parameter", "Aus")}, detail::kPlainCodes, 0, 1},
    {"hochpass", Place::Status, 4, 0, 2, 4, {"7200Hz", "6400Hz", "3200Hz", "2500Hz"}, detail::kPlainCodes, 0, 2},
    {"tiefpass", Place::Status, 4, 5, 2, 4, {" 40Hz", "108Hz", "216Hz", "324Hz"}, detail::kPlainCodes, 0, 0},
}};
// clang-format on

// The data register (potentiometer, register) that holds each status word: the link's places.
using RegisterPlace = QXProtocol::RegisterPlace;
inline constexpr const std::array<RegisterPlace, kStatusWords>& kStatusRegisters =
    QXProtocol::kStatusRegisters;

// The VOX threshold choice that switches the VOX off, and with it the pilot tone.
inline constexpr int kVoxAus = 3;

inline constexpr const Parameter& Param(ParameterId id)
{
    return kParameters[static_cast<std::size_t>(id)];
}

// The caption of a choice; an empty text for a choice the parameter does not have.
constexpr const char* CaptionOf(ParameterId id, int choice)
{
    const Parameter& p = Param(id);
    return choice >= 0 && choice < p.count ? p.captions[static_cast<std::size_t>(choice)] : "";
}

// The parameter of a name, or nothing.
std::optional<ParameterId> FindParameter(std::string_view name);

// Field value <-> choice. A choice outside the parameter's range is written as field value 0.
int FieldOfChoice(const Parameter& p, int choice);
int ChoiceOfField(const Parameter& p, int field);
inline constexpr int FieldMask(const Parameter& p)
{
    return (1 << p.width) - 1;
}

// A value as a person types it: the caption without its surrounding blanks or the index of
// the choice; a level 0..63. On failure gives nothing and a German message in error.
std::optional<int> ParseValue(const Parameter& p, const QString& text, QString& error);

// The shown text of a value: the caption without its surrounding blanks, or the level.
QString ValueText(const Parameter& p, int value);

} // namespace qxmodel
