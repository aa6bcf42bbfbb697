#include "model/Rules.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using qxmodel::Change;
using qxmodel::DeviceState;
using qxmodel::Rules;

using Pairs = std::vector<std::pair<int, int>>;

TEST(Rules, VoxOffSendsThePilotToneOffFirst)
{
    DeviceState state;
    state.status[1] = 1 << 6; // pilot tone on
    const Change change = Rules::Apply(state, qxmodel::ParameterId::VoxSchwelle, 3);
    ASSERT_FALSE(change.refused);
    EXPECT_EQ(change.words, (std::vector<int>{1, 2}));
    EXPECT_EQ(state.status[1], 0);
    EXPECT_EQ(state.status[2], 3);

    // With the pilot tone already off only the threshold's word goes out.
    EXPECT_EQ(Rules::Apply(state, qxmodel::ParameterId::VoxSchwelle, 3).words, (std::vector<int>{2}));
}

TEST(Rules, RefusalsLeaveTheStateAsItWas)
{
    struct Case {
        std::vector<qxmodel::Assignment> changes;
        const char* refusal;
    };
    const Case cases[] = {
        {{{qxmodel::ParameterId::Zusatzfunktion, 1}},
         "zusatzfunktion=Pilotton 3180Hz ist nicht wählbar, solange vox-schwelle \"Aus\" ist"},
        // The threshold is judged as the whole line leaves it, whatever the order.
        {{{qxmodel::ParameterId::Zusatzfunktion, 1}, {qxmodel::ParameterId::VoxHaltezeit, 2}},
         "zusatzfunktion=Pilotton 3180Hz ist nicht wählbar, solange vox-schwelle \"Aus\" ist"},
        {{{qxmodel::ParameterId::Mikrofonauswahl, 0},
          {qxmodel::ParameterId::Multifunktion, 0},
          {qxmodel::ParameterId::Mikrofonauswahl, 2}},
         "multifunktion=Mikrofonauswahl ist nur wählbar, solange mikrofonauswahl \"Mikro1 oder Mikro2\" ist"},
    };
    for (const Case& c : cases) {
        DeviceState state;
        state.status = {1 << 2, 1 << 2, 3, 0, 0}; // "Mikro1", "Absorber Aus", VOX "Aus"
        state.wipers = {5, 6, 7};
        const Change change = Rules::Apply(state, c.changes);
        EXPECT_TRUE(change.refused);
        EXPECT_EQ(change.refusal, QString::fromUtf8(c.refusal));
        EXPECT_TRUE(change.words.empty());
        EXPECT_EQ(state.status, (std::array<std::int32_t, 5>{4, 4, 3, 0, 0}));
    }
}

// The two upper high-pass frequencies are shown when a device or a set holds them, never
// offered; the command line refuses what the window never offers.
TEST(Rules, ChoicesNeverOfferedAreRefused)
{
    EXPECT_EQ(Rules::Unoffered({{qxmodel::ParameterId::Hochpass, 0}}),
              QStringLiteral("hochpass=7200Hz ist nicht wählbar"));
    EXPECT_EQ(Rules::Unoffered({{qxmodel::ParameterId::Agc, 1}, {qxmodel::ParameterId::Hochpass, 1}}),
              QStringLiteral("hochpass=6400Hz ist nicht wählbar"));
    EXPECT_EQ(Rules::Unoffered({{qxmodel::ParameterId::Hochpass, 2},
                                {qxmodel::ParameterId::Hochpass, 3},
                                {qxmodel::ParameterId::Tiefpass, 0}}),
              QString());
}

TEST(Rules, ChangesGiveTheirWordsAscendingAndTheirLevelsAsAsked)
{
    DeviceState state;
    state.status = {0, 0, 0, 0, 0x9C}; // bits outside the fields stay as the device holds them
    const Change change = Rules::Apply(state, {{qxmodel::ParameterId::Mikro2, 40},
                                               {qxmodel::ParameterId::Tiefpass, 3},
                                               {qxmodel::ParameterId::Ausgang, 70},
                                               {qxmodel::ParameterId::Multifunktion, 0},
                                               {qxmodel::ParameterId::Elektret1, 2}});
    ASSERT_FALSE(change.refused) << change.refusal.toStdString();
    EXPECT_EQ(change.words, (std::vector<int>{0, 1, 4}));
    EXPECT_EQ(change.wipers, (Pairs{{2, 40}, {0, 6}})); // a wiper takes six bits
    EXPECT_EQ(state.status, (std::array<std::int32_t, 5>{0x20, 0, 0, 0, 0xFC}));
    EXPECT_EQ(state.wipers, (std::array<int, 3>{6, 0, 40}));
}

TEST(Rules, EnabledChoices)
{
    DeviceState state;
    state.status = {1 << 2, 0, 3, 0, 0}; // "Mikro1", VOX "Aus"
    EXPECT_FALSE(Rules::Enabled(state, qxmodel::ParameterId::Zusatzfunktion, 0));
    EXPECT_FALSE(Rules::Enabled(state, qxmodel::ParameterId::Multifunktion, 0));
    EXPECT_TRUE(Rules::Enabled(state, qxmodel::ParameterId::Multifunktion, 1));
    EXPECT_FALSE(Rules::Enabled(state, qxmodel::ParameterId::Hochpass, 1));
    EXPECT_TRUE(Rules::Enabled(state, qxmodel::ParameterId::Hochpass, 2));
    state.status = {0, 0, 1, 0, 0}; // "Mikro1 oder Mikro2", VOX "Mittel"
    EXPECT_TRUE(Rules::Enabled(state, qxmodel::ParameterId::Zusatzfunktion, 1));
    EXPECT_TRUE(Rules::Enabled(state, qxmodel::ParameterId::Multifunktion, 0));
    // A failed write of word 0 (bit 0) takes the output level range away; one of word 1 does not.
    EXPECT_FALSE(Rules::Enabled(state, qxmodel::ParameterId::Ausgangsbereich, 1, 0b00001));
    EXPECT_TRUE(Rules::Enabled(state, qxmodel::ParameterId::Ausgangsbereich, 1, 0b00010));
    EXPECT_TRUE(Rules::Enabled(state, qxmodel::ParameterId::Elektret1, 1, 0b00001))
        << "only the range is held back";
}

TEST(Rules, TransferSendsWhatTheControlsCanShow)
{
    DeviceState shown;
    shown.status = {-1, 2 << 6, 0x80 | 0x40 | 2, 65, 0x9F};
    shown.wipers = {-1, 64, 7};
    const DeviceState sent = Rules::Transferred(shown);
    // Word 0 failed: the new set's choices. Additional-function field 2 shows the pilot tone
    // (VOX on, so it stays); bits outside the fields drop out; levels are limited to 0..63.
    EXPECT_EQ(sent.status, (std::array<std::int32_t, 5>{4, 1 << 6, 2, 65, 3}));
    EXPECT_EQ(sent.wipers, (std::array<int, 3>{0, 63, 7}));

    shown.status[2] = 3; // VOX "Aus": no pilot tone
    EXPECT_EQ(Rules::Transferred(shown).status[1], 0);
}

} // namespace
