#include "model/DeviceModel.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using qxmodel::DeviceModel;
using What = DeviceModel::What;

class DeviceModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        model.Subscribe([this](What what, qxmodel::ParameterId id) {
            if (what == What::Value)
                values.push_back(id);
        });
    }

    DeviceModel model;
    std::vector<qxmodel::ParameterId> values;
};

TEST_F(DeviceModelTest, ARequestStaysApartUntilTheDeviceAnswersItsWord)
{
    IDeviceView& view = model;
    view.ShowStatus(1, (3 << 2) | (1 << 6));  // function code 3 (no choice of its own), pilot tone
    view.ShowWiper(1, 33);
    EXPECT_EQ(values, (std::vector<qxmodel::ParameterId>{qxmodel::Zusatzfunktion, qxmodel::Absorberwirkung,
                                                          qxmodel::Multifunktion, qxmodel::Mikro1}));
    EXPECT_EQ(model.Value(qxmodel::Multifunktion), 0);
    EXPECT_EQ(model.Reported().status[1], 0x4C);
    EXPECT_EQ(model.Reported().wipers[1], 33);

    values.clear();
    const qxmodel::Change change = model.Request(qxmodel::Absorberwirkung, 3);
    EXPECT_EQ(change.words, (std::vector<int>{1}));
    EXPECT_EQ(values, (std::vector<qxmodel::ParameterId>{qxmodel::Absorberwirkung}));
    EXPECT_TRUE(model.Pending(qxmodel::Absorberwirkung));
    EXPECT_EQ(model.Value(qxmodel::Absorberwirkung), 3);
    EXPECT_EQ(model.Reported().status[1], 0x4C);
    // The word sent is composed from the choices: the unlisted code goes out as 0.
    EXPECT_EQ(view.ComposeStatus(1), 0x43);

    // A failed write keeps the request; the device's answer ends it.
    view.ShowStatus(1, -1);
    EXPECT_TRUE(model.Pending(qxmodel::Absorberwirkung));
    view.ShowStatus(1, 0x41);
    EXPECT_FALSE(model.Pending(qxmodel::Absorberwirkung));
    EXPECT_EQ(model.Value(qxmodel::Absorberwirkung), 1);
}

TEST_F(DeviceModelTest, RulesDecideWhatCanBeChosenAndWhatARequestSets)
{
    IDeviceView& view = model;
    view.ShowStatus(1, 1 << 6);  // pilot tone on
    view.ShowStatus(2, 0);
    view.ShowStatus(0, 1 << 2);  // "Mikro1"
    EXPECT_FALSE(model.Enabled(qxmodel::Zusatzfunktion, 1));  // controls not yet active
    view.AllButtons(true);
    EXPECT_TRUE(model.Enabled(qxmodel::Zusatzfunktion, 1));
    EXPECT_FALSE(model.Enabled(qxmodel::Multifunktion, 0));

    values.clear();
    const qxmodel::Change change = model.Request(qxmodel::VoxSchwelle, 3);
    EXPECT_EQ(change.words, (std::vector<int>{1, 2}));
    EXPECT_EQ(values, (std::vector<qxmodel::ParameterId>{qxmodel::Zusatzfunktion, qxmodel::VoxSchwelle}));
    EXPECT_EQ(model.ComposeStatus(1), 0);
    EXPECT_FALSE(model.Enabled(qxmodel::Zusatzfunktion, 0));
    EXPECT_TRUE(model.Request(qxmodel::Zusatzfunktion, 1).refused);
    EXPECT_EQ(model.Value(qxmodel::Zusatzfunktion), 0);

    // A failed write of word 0 takes the output level range away until word 0 gets through.
    view.ShowStatus(0, -1);
    EXPECT_FALSE(model.Enabled(qxmodel::Ausgangsbereich, 0));
    EXPECT_TRUE(model.Enabled(qxmodel::Elektret1, 0)) << "the other parameters stay usable";
    EXPECT_TRUE(model.Enabled(qxmodel::Agc, 0));
    EXPECT_EQ(model.Value(qxmodel::Mikrofonauswahl), 1);
    view.ShowStatus(0, 0);
    EXPECT_TRUE(model.Enabled(qxmodel::Ausgangsbereich, 0));
    EXPECT_TRUE(model.Enabled(qxmodel::Multifunktion, 0));
}

// A person may change a setting again while the write of the last change runs; the answer to
// that write must not take the newer request back.
TEST_F(DeviceModelTest, AReportOfAnOlderWriteLeavesTheNewerRequestShown)
{
    IDeviceView& view = model;
    view.ShowStatus(3, 0);
    view.ShowWiper(0, 20);

    model.Request(qxmodel::GalaKopplung, 3);
    EXPECT_EQ(view.ComposeStatus(3), 0x30); // on its way
    model.Request(qxmodel::GalaKopplung, 1);
    view.ShowStatus(3, 0x30); // the answer to the first write
    EXPECT_TRUE(model.Pending(qxmodel::GalaKopplung));
    EXPECT_EQ(model.Value(qxmodel::GalaKopplung), 1);
    EXPECT_EQ(view.ComposeStatus(3), 0x10);
    view.ShowStatus(3, 0x10);
    EXPECT_FALSE(model.Pending(qxmodel::GalaKopplung));

    model.Request(qxmodel::Ausgang, 30);
    EXPECT_EQ(model.LevelToSend(qxmodel::Ausgang), 30);
    model.Request(qxmodel::Ausgang, 35);
    view.ShowWiper(0, 30); // a read between the two writes
    EXPECT_EQ(model.Value(qxmodel::Ausgang), 35);
    EXPECT_EQ(model.LevelToSend(qxmodel::Ausgang), 35);
    view.ShowWiper(0, 35);
    EXPECT_FALSE(model.Pending(qxmodel::Ausgang));
}

// Asking again for what is shown is still a request: a report of an older write must not
// take it back.
TEST_F(DeviceModelTest, AskingForTheValueShownIsARequest)
{
    IDeviceView& view = model;
    view.ShowStatus(3, 0);
    model.Request(qxmodel::GalaKopplung, 0);
    EXPECT_TRUE(model.Pending(qxmodel::GalaKopplung));
    EXPECT_EQ(model.TakeRequestedWords(), (std::vector<int>{3}));
}

// A wiper may report more than a level can be (its register holds 8 bits): what is sent is
// the highest level.
TEST_F(DeviceModelTest, LevelSentIsWithinTheLevelRange)
{
    IDeviceView& view = model;
    view.ShowWiper(0, 100);
    EXPECT_EQ(model.LevelToSend(qxmodel::Ausgang), 63);
}

TEST_F(DeviceModelTest, ControlsMadeUsableShowWhatTheRulesDecide)
{
    IDeviceView& view = model;
    view.ShowStatus(1, 0x40); // pilot tone on
    view.ShowStatus(2, 3);    // with the VOX threshold "Aus"
    EXPECT_EQ(model.Value(qxmodel::Zusatzfunktion), 1) << "shown as read";
    view.AllButtons(true);
    EXPECT_EQ(model.Value(qxmodel::Zusatzfunktion), 0);
    EXPECT_EQ(view.ComposeStatus(1), 0);
    EXPECT_TRUE(model.TakeRequestedWords().empty()) << "nothing is sent for it by itself";
}

TEST_F(DeviceModelTest, AStoredSetIsPutAsItIsAndComposedFromItsChoices)
{
    // "Mikro1" with the input choosing the microphone: no person could choose this now, but a
    // set may hold it, and it goes out as it is.
    qxmodel::DeviceState set;
    set.status = {1 << 2, 0x80, 0, 0, 0x9C};
    model.PutStatusWords(set);
    EXPECT_EQ(model.Value(qxmodel::Multifunktion), 0);
    EXPECT_TRUE(model.Pending(qxmodel::Mikrofonauswahl));
    // Additional-function field 2 shows the pilot tone and goes out as 1; bits 2-4 and 7 of word 4 drop.
    const std::int32_t expected[5] = {4, 0x40, 0, 0, 0};
    for (int word = 0; word < 5; ++word)
        EXPECT_EQ(model.ComposeStatus(word), expected[word]) << word;
}

} // namespace
