/*
 * Checks how a device state packs parameter choices into status words and wipers, and how the
 * words are unpacked. SetValue and ComposeWord go from choice to bits, DecodeWord goes from bits
 * to choices through a callback, and the default set ties both to known numbers.
 */
#include "model/DeviceState.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using qxmodel::DeviceState;

TEST(DeviceState, DefaultSetComposesToItsKnownWords)
{
    const DeviceState state = DeviceState::Defaults();
    // Word 0 is microphone choice 1 at bit 2, so 4; word 2 is 1 + (2 << 2), so 9; word 3 is 1 + (1
    // << 6), so 65.
    const std::int32_t words[5] = {4, 4, 9, 65, 2};
    for (int w = 0; w < 5; ++w)
        EXPECT_EQ(state.status[static_cast<std::size_t>(w)], words[w]) << w;
    EXPECT_EQ(state.wipers[0], 50);
    EXPECT_EQ(state.wipers[1], 10);
    EXPECT_EQ(state.wipers[2], 10);
    EXPECT_EQ(state.Value(qxmodel::ParameterId::Multifunktion), 1); // "Absorber Aus"
    EXPECT_EQ(state.Value(qxmodel::ParameterId::Agc), 1);           // "Aus"
    EXPECT_EQ(state.Value(qxmodel::ParameterId::Hochpass), 2);      // "3200Hz"
}

TEST(DeviceState, SetValueChangesOnlyItsOwnField)
{
    DeviceState state;
    // Starting with all bits set shows whether neighbours survive: clearing bits 5-6 leaves 0x9F,
    // and 2 << 5 adds 0x40, making 0xDF.
    state.status[4] = 0xFF;
    state.SetValue(qxmodel::ParameterId::Tiefpass, 2); // bits 5-6
    EXPECT_EQ(state.status[4], 0xDF);
    state.SetValue(qxmodel::ParameterId::Multifunktion, 6); // code 15 in bits 2-5
    EXPECT_EQ(state.status[1], 0x3C);
    // 71 is 0b1000111; masking with 63 leaves 7.
    state.SetValue(qxmodel::ParameterId::Ausgang, 64 + 7); // only six bits reach the wiper
    EXPECT_EQ(state.wipers[0], 7);
}

TEST(DeviceState, ComposeMasksEachChoiceToItsField)
{
    std::map<qxmodel::ParameterId, int> choices = {{qxmodel::ParameterId::Ausgangsbereich, 3},
                                                   {qxmodel::ParameterId::Mikrofonauswahl, 2},
                                                   {qxmodel::ParameterId::Elektret1, 1},
                                                   {qxmodel::ParameterId::Elektret2, 2}};
    // The four fields add up to 3 + 8 + 16 + 128 = 155. The callback is asked for a choice by
    // parameter, so ComposeWord needs no state object.
    EXPECT_EQ(qxmodel::ComposeWord(0, [&](qxmodel::ParameterId id) { return choices[id]; }),
              3 + (2 << 2) + (1 << 4) + (2 << 6));
    // A choice beyond the function-code table is sent as code 0.
    EXPECT_EQ(
        qxmodel::ComposeWord(
            1, [](qxmodel::ParameterId id) { return id == qxmodel::ParameterId::Multifunktion ? 9 : 0; }),
        0);
    EXPECT_EQ(qxmodel::ComposeWord(
                  3, [](qxmodel::ParameterId id) { return id == qxmodel::ParameterId::Agc ? 1 : 0; }),
              64);
}

TEST(DeviceState, DecodeGivesTheChoicesOfTheWordsParameters)
{
    std::vector<std::pair<qxmodel::ParameterId, int>> seen;
    // Appends in call order, so the comparisons also fix the order of decoding, lowest field
    // first. The list is shared and has to be cleared before each further decode.
    const auto record = [&](qxmodel::ParameterId id, int choice) { seen.emplace_back(id, choice); };
    // Additional function 3 (shown as the pilot tone), strength 2, function code 3 (unlisted).
    qxmodel::DecodeWord(1, (3 << 6) | (3 << 2) | 2, record);
    const std::vector<std::pair<qxmodel::ParameterId, int>> expected = {
        {qxmodel::ParameterId::Absorberwirkung, 2},
        {qxmodel::ParameterId::Multifunktion, 0},
        {qxmodel::ParameterId::Zusatzfunktion, 1}};
    EXPECT_EQ(seen, expected);

    seen.clear();
    qxmodel::DecodeWord(4, 0xFF, record); // bits 2-4 and 7 are ignored
    const std::vector<std::pair<qxmodel::ParameterId, int>> filters = {{qxmodel::ParameterId::Hochpass, 3},
                                                                       {qxmodel::ParameterId::Tiefpass, 3}};
    EXPECT_EQ(seen, filters);

    seen.clear();
    // A negative word stands for a failed transfer. Its bits are all ones, so without this rule
    // each field would decode as its highest value.
    qxmodel::DecodeWord(0, -1, record);
    EXPECT_TRUE(seen.empty());
}

} // namespace
