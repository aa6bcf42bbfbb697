/*
 * Compares the program's parameter table with an independently written list, then checks the
 * conversions built on it. A parameter is found by name and has a place, a bit field, captions and
 * a default; FieldOfChoice and ChoiceOfField translate between the choice shown and the bits sent,
 * and ParseValue turns typed text into a choice or level. Field values and choices are different
 * numbers wherever a parameter has its own codes, as the multi-function input does.
 */
#include "model/ParameterMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qxmodel::Param;
using qxmodel::ParameterId;
using qxmodel::Place;

// One row of the register map, compared member by member with the entry found under its name.
struct Expected {
    const char* name;
    Place place;
    // Number of the wiper or of the status word, depending on the place.
    int index;
    // Lowest bit of the field: agc has shift 6 and width 1, so choice 1 is sent as 64.
    int shift;
    // Width in bits, which may allow more values than there are captions: the electret fields hold
    // 0 to 3 but list three choices.
    int width;
    // Position is the choice number. Levels have no captions, so their count is 0.
    std::vector<std::string> captions;
    // A choice number, or the level itself for a wiper; not the shifted field value.
    int defaultValue;
};

// Written out from the device's register map, not from the program's table.
// clang-format off
const std::vector<Expected> kExpected = {
    {"ausgang", Place::Wiper, 0, 0, 6, {}, 50},
    {"mikro1", Place::Wiper, 1, 0, 6, {}, 10},
    {"mikro2", Place::Wiper, 2, 0, 6, {}, 10},
    {"ausgangsbereich", Place::Status, 0, 0, 2, {"7,0..615mV", "1,8..150mV", "3,0..150mV", "0,8..039mV"}, 0},
    {"mikrofonauswahl", Place::Status, 0, 2, 2, {"Mikro1 oder Mikro2", "Mikro1", "Mikro2", "Mikro1 und Mikro2"}, 1},
    {"elektret1", Place::Status, 0, 4, 2, {"Aus", "680", "10K"}, 0},
    {"elektret2", Place::Status, 0, 6, 2, {"Aus", "680", "10K"}, 0},
    {"absorberwirkung", Place::Status, 1, 0, 2, {"Niedrig", "Mittel", "Hoch", "Hoch+"}, 0},
    {"multifunktion", Place::Status, 1, 2, 4,
     {"Mikrofonauswahl", "Absorber Aus", "Messton Chirp", "Messton alternierend", "Messton 1000Hz",
      "Messton 3180/2500Hz", "Signalton"},
     1},
    {"zusatzfunktion", Place::Status, 1, 6, 2, {"Aus", "Pilotton 3180Hz"}, 0},
    {"vox-schwelle", Place::Status, 2, 0, 2, {"Hoch", "Mittel", "Niedrig", "Aus"}, 1},
    {"vox-haltezeit", Place::Status, 2, 2, 2, {"330ms", "1100ms", "3300ms", "11000ms"}, 2},
    {"gala-anhebung", Place::Status, 2, 4, 2, {"  0dB", "+ 6dB", "+12dB", "+20dB"}, 0},
    {"messtonpegel", Place::Status, 3, 0, 2, {"+ 6dBm", "  0dBm", "- 6dBm", "-12dBm"}, 1},
    {"gala-steuergeschwindigkeit", Place::Status, 3, 2, 2, {"Langsam", "Mittel", "Schnell", "Schnell+"}, 0},
    {"gala-kopplung", Place::Status, 3, 4, 2, {"Klein", "Mittel", "Groß", "Groß+"}, 0},
    {"agc", Place::Status, 3, 6, 1, {"Ein", "Aus"}, 1},
    {"hochpass", Place::Status, 4, 0, 2, {"7200Hz", "6400Hz", "3200Hz", "2500Hz"}, 2},
    {"tiefpass", Place::Status, 4, 5, 2, {" 40Hz", "108Hz", "216Hz", "324Hz"}, 0},
};
// clang-format on

TEST(ParameterMap, EveryParameterHasItsPlaceCaptionsAndDefault)
{
    // Fails when a parameter is added to the table without a row here.
    ASSERT_EQ(kExpected.size(), static_cast<std::size_t>(qxmodel::kParameterCount));
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.name);
        const auto id = qxmodel::FindParameter(e.name);
        // The check after this must be fatal because the id is dereferenced next.
        ASSERT_TRUE(id.has_value());
        const auto& p = Param(*id);
        EXPECT_EQ(p.place, e.place);
        EXPECT_EQ(p.index, e.index);
        EXPECT_EQ(p.shift, e.shift);
        EXPECT_EQ(p.width, e.width);
        EXPECT_EQ(p.defaultValue, e.defaultValue);
        // Fatal as well, since the loop below indexes the captions by the table's count.
        ASSERT_EQ(p.count, static_cast<int>(e.captions.size()));
        for (int c = 0; c < p.count; ++c)
            EXPECT_EQ(std::string(qxmodel::CaptionOf(*id, c)), e.captions[static_cast<std::size_t>(c)]);
        // One past the last choice gives an empty text, not a null pointer. For a level this is
        // already choice 0.
        EXPECT_STREQ(qxmodel::CaptionOf(*id, p.count), "");
    }
    // Names match exactly: neither other capitals nor the beginning of "vox-schwelle" is accepted.
    EXPECT_FALSE(qxmodel::FindParameter("Ausgang").has_value());
    EXPECT_FALSE(qxmodel::FindParameter("vox").has_value());
}

TEST(ParameterMap, FunctionCodesOfTheMultiFunctionInput)
{
    const auto& p = Param(qxmodel::ParameterId::Multifunktion);
    // Indexed by choice: choice 3 is written as code 6, and code 6 reads back as choice 3.
    const int written[7] = {0, 1, 2, 6, 10, 14, 15};
    for (int choice = 0; choice < 7; ++choice) {
        EXPECT_EQ(qxmodel::FieldOfChoice(p, choice), written[choice]);
        EXPECT_EQ(qxmodel::ChoiceOfField(p, written[choice]), choice);
    }
    // With the seven codes above, these nine cover all 16 values of the four-bit field.
    for (const int code : {3, 4, 5, 7, 8, 9, 11, 12, 13})
        EXPECT_EQ(qxmodel::ChoiceOfField(p, code), 0) << code;
    // Choice 7 is the first one past the table.
    EXPECT_EQ(qxmodel::FieldOfChoice(p, 7), 0);
}

TEST(ParameterMap, UnlistedFieldValuesShowTheirFallback)
{
    EXPECT_EQ(qxmodel::ChoiceOfField(Param(qxmodel::ParameterId::Elektret1), 3), 0);
    EXPECT_EQ(qxmodel::ChoiceOfField(Param(qxmodel::ParameterId::Elektret2), 3), 0);
    // The fallback belongs to the parameter: unlisted electret values show choice 0, while here 2
    // and 3 show choice 1, the pilot tone.
    EXPECT_EQ(qxmodel::ChoiceOfField(Param(qxmodel::ParameterId::Zusatzfunktion), 2), 1);
    EXPECT_EQ(qxmodel::ChoiceOfField(Param(qxmodel::ParameterId::Zusatzfunktion), 3), 1);
}

// A choice outside the table is no choice: it goes out as field 0 and is shown as its number.
TEST(ParameterMap, ChoiceOutsideTheTableIsNoChoice)
{
    // One value below the table and the first one above it, as the electret parameter has choices
    // 0 to 2.
    for (const int choice : {-1, 3}) {
        EXPECT_EQ(qxmodel::FieldOfChoice(Param(qxmodel::ParameterId::Elektret1), choice), 0) << choice;
        EXPECT_EQ(qxmodel::ValueText(Param(qxmodel::ParameterId::Elektret1), choice),
                  QString::number(choice));
    }
}

TEST(ParameterMap, ValuesAreTypedAsTrimmedCaptionOrIndex)
{
    struct Case {
        ParameterId id;
        const char* text;
        int value;
    };
    // Only outer blanks are trimmed: "0dB" finds "  0dB", while "+ 6dBm" keeps its inner blank. A
    // plain number is taken as the choice index, or as the level for a wiper.
    const Case good[] = {
        {qxmodel::ParameterId::Absorberwirkung, "Hoch+", 3},
        {qxmodel::ParameterId::GalaAnhebung, "+20dB", 3},
        {qxmodel::ParameterId::GalaAnhebung, "0dB", 0},
        {qxmodel::ParameterId::Elektret1, "10K", 2},
        {qxmodel::ParameterId::Tiefpass, "40Hz", 0},
        {qxmodel::ParameterId::Messtonpegel, "+ 6dBm", 0},
        {qxmodel::ParameterId::VoxSchwelle, "2", 2},
        {qxmodel::ParameterId::Ausgang, "63", 63},
        {qxmodel::ParameterId::Mikro1, "0", 0},
        {qxmodel::ParameterId::GalaKopplung, "Groß+", 3},
    };
    for (const Case& c : good) {
        QString error;
        const auto value = qxmodel::ParseValue(Param(c.id), QString::fromUtf8(c.text), error);
        ASSERT_TRUE(value.has_value()) << c.text << " " << error.toStdString();
        EXPECT_EQ(*value, c.value) << c.text;
    }
    // Refused for being outside 0 to 63, not a number, past the last choice, in the wrong case, or
    // lacking the inner blank of "+ 6dB". The value member is not compared for these rows.
    const Case bad[] = {
        {qxmodel::ParameterId::Ausgang, "64", 0},           {qxmodel::ParameterId::Ausgang, "-1", 0},
        {qxmodel::ParameterId::Ausgang, "laut", 0},         {qxmodel::ParameterId::Elektret1, "3", 0},
        {qxmodel::ParameterId::Absorberwirkung, "hoch", 0}, {qxmodel::ParameterId::GalaAnhebung, "+6dB", 0},
    };
    for (const Case& c : bad) {
        QString error;
        EXPECT_FALSE(qxmodel::ParseValue(Param(c.id), QString::fromUtf8(c.text), error).has_value())
            << c.text;
        EXPECT_FALSE(error.isEmpty()) << c.text;
    }
    QString error;
    // The result is dropped on purpose; this call is made for its message, which names the value,
    // the parameter and the permitted range.
    qxmodel::ParseValue(Param(qxmodel::ParameterId::Ausgang), QStringLiteral("64"), error);
    EXPECT_EQ(error, QStringLiteral("Pegel 64 für ausgang außerhalb des Bereichs 0 bis 63"));
}

} // namespace
