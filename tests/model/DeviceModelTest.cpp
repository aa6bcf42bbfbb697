#include "model/DeviceModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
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
    view.ShowStatus(1, (3 << 2) | (1 << 6)); // function code 3 (no choice of its own), pilot tone
    view.ShowWiper(1, 33);
    EXPECT_EQ(values, (std::vector<qxmodel::ParameterId>{
                          qxmodel::ParameterId::Absorberwirkung, qxmodel::ParameterId::Multifunktion,
                          qxmodel::ParameterId::Zusatzfunktion, qxmodel::ParameterId::Mikro1}));
    EXPECT_EQ(model.Value(qxmodel::ParameterId::Multifunktion), 0);
    EXPECT_EQ(model.Reported().status[1], 0x4C);
    EXPECT_EQ(model.Reported().wipers[1], 33);

    values.clear();
    const qxmodel::Change change = model.Request(qxmodel::ParameterId::Absorberwirkung, 3);
    EXPECT_EQ(change.words, (std::vector<int>{1}));
    EXPECT_EQ(values, (std::vector<qxmodel::ParameterId>{qxmodel::ParameterId::Absorberwirkung}));
    EXPECT_TRUE(model.Pending(qxmodel::ParameterId::Absorberwirkung));
    EXPECT_EQ(model.Value(qxmodel::ParameterId::Absorberwirkung), 3);
    EXPECT_EQ(model.Reported().status[1], 0x4C);
    // The word sent is composed from the choices: the unlisted code goes out as 0.
    EXPECT_EQ(view.ComposeStatus(1), 0x43);

    // A failed write keeps the request; the device's answer ends it.
    view.ShowStatus(1, -1);
    EXPECT_TRUE(model.Pending(qxmodel::ParameterId::Absorberwirkung));
    view.ShowStatus(1, 0x41);
    EXPECT_FALSE(model.Pending(qxmodel::ParameterId::Absorberwirkung));
    EXPECT_EQ(model.Value(qxmodel::ParameterId::Absorberwirkung), 1);
}

// A parameter that no report of the device decodes would keep a stale value in its control
// after every read; one decoded twice would be told twice.
TEST_F(DeviceModelTest, EveryParameterIsDecodedOnceFromTheWholeState)
{
    IDeviceView& view = model;
    for (int word = 0; word < qxmodel::kStatusWords; ++word)
        view.ShowStatus(word, 0);
    for (std::uint8_t poti = 0; poti < qxmodel::kWipers; ++poti)
        view.ShowWiper(poti, 0);
    for (std::size_t i = 0; i < qxmodel::kParameters.size(); ++i) {
        const auto id = static_cast<qxmodel::ParameterId>(i);
        EXPECT_EQ(std::count(values.begin(), values.end(), id), 1) << qxmodel::kParameters[i].name;
    }
}

TEST_F(DeviceModelTest, RulesDecideWhatCanBeChosenAndWhatARequestSets)
{
    IDeviceView& view = model;
    view.ShowStatus(1, 1 << 6); // pilot tone on
    view.ShowStatus(2, 0);
    view.ShowStatus(0, 1 << 2);                                           // "Mikro1"
    EXPECT_FALSE(model.Enabled(qxmodel::ParameterId::Zusatzfunktion, 1)); // controls not yet active
    view.AllButtons(true);
    EXPECT_TRUE(model.Enabled(qxmodel::ParameterId::Zusatzfunktion, 1));
    EXPECT_FALSE(model.Enabled(qxmodel::ParameterId::Multifunktion, 0));

    values.clear();
    const qxmodel::Change change = model.Request(qxmodel::ParameterId::VoxSchwelle, 3);
    EXPECT_EQ(change.words, (std::vector<int>{1, 2}));
    EXPECT_EQ(values, (std::vector<qxmodel::ParameterId>{qxmodel::ParameterId::Zusatzfunktion,
                                                         qxmodel::ParameterId::VoxSchwelle}));
    EXPECT_EQ(model.ComposeStatus(1), 0);
    EXPECT_FALSE(model.Enabled(qxmodel::ParameterId::Zusatzfunktion, 0));
    EXPECT_TRUE(model.Request(qxmodel::ParameterId::Zusatzfunktion, 1).refused);
    EXPECT_EQ(model.Value(qxmodel::ParameterId::Zusatzfunktion), 0);

    // A failed write of word 0 takes the output level range away until word 0 gets through.
    view.ShowStatus(0, -1);
    EXPECT_FALSE(model.Enabled(qxmodel::ParameterId::Ausgangsbereich, 0));
    EXPECT_TRUE(model.Enabled(qxmodel::ParameterId::Elektret1, 0)) << "the other parameters stay usable";
    EXPECT_TRUE(model.Enabled(qxmodel::ParameterId::Agc, 0));
    EXPECT_EQ(model.Value(qxmodel::ParameterId::Mikrofonauswahl), 1);
    view.ShowStatus(0, 0);
    EXPECT_TRUE(model.Enabled(qxmodel::ParameterId::Ausgangsbereich, 0));
    EXPECT_TRUE(model.Enabled(qxmodel::ParameterId::Multifunktion, 0));
}

// The device information has one owner: a read shows the numbers, a service command's write
// replaces its field, and the version the model keeps follows both.
TEST_F(DeviceModelTest, TheDeviceInformationShownIsTheLastReadOrWritten)
{
    int told = 0;
    model.Subscribe([&told](What what, qxmodel::ParameterId) { told += what == What::Version ? 1 : 0; });
    IDeviceView& view = model;

    model.SerialNumberWritten(200, QStringLiteral("0200"));
    EXPECT_FALSE(model.VersionRead());
    EXPECT_EQ(model.ShownInformation().serial, QStringLiteral("0200"));
    EXPECT_TRUE(model.ShownInformation().program.isEmpty());

    view.ShowVersion(17, 3, 4711);
    EXPECT_EQ(model.ShownInformation().program, QStringLiteral("17"));
    EXPECT_EQ(model.ShownInformation().module, QStringLiteral("3"));
    EXPECT_EQ(model.ShownInformation().serial, QStringLiteral("4711"));

    model.SerialNumberWritten(129, QStringLiteral("00129"));
    EXPECT_EQ(model.ShownInformation().serial, QStringLiteral("00129")) << "as the person entered it";
    EXPECT_EQ(model.VersionRead()->serial, 129);
    model.ShowProgramVersion(42);
    EXPECT_EQ(model.ShownInformation().program, QStringLiteral("42"));
    EXPECT_EQ(model.VersionRead()->program, 42);
    EXPECT_EQ(model.VersionRead()->module, 3);
    EXPECT_EQ(model.ShownInformation().serial, QStringLiteral("00129"));
    EXPECT_EQ(told, 4);
}

// A person may change a setting again while the write of the last change runs; the answer to
// that write must not take the newer request back.
TEST_F(DeviceModelTest, AReportOfAnOlderWriteLeavesTheNewerRequestShown)
{
    IDeviceView& view = model;
    view.ShowStatus(3, 0);
    view.ShowWiper(0, 20);

    model.Request(qxmodel::ParameterId::GalaKopplung, 3);
    EXPECT_EQ(view.ComposeStatus(3), 0x30); // on its way
    model.Request(qxmodel::ParameterId::GalaKopplung, 1);
    view.ShowStatus(3, 0x30); // the answer to the first write
    EXPECT_TRUE(model.Pending(qxmodel::ParameterId::GalaKopplung));
    EXPECT_EQ(model.Value(qxmodel::ParameterId::GalaKopplung), 1);
    EXPECT_EQ(view.ComposeStatus(3), 0x10);
    view.ShowStatus(3, 0x10);
    EXPECT_FALSE(model.Pending(qxmodel::ParameterId::GalaKopplung));

    model.Request(qxmodel::ParameterId::Ausgang, 30);
    EXPECT_EQ(model.LevelToSend(qxmodel::ParameterId::Ausgang), 30);
    model.Request(qxmodel::ParameterId::Ausgang, 35);
    view.ShowWiper(0, 30); // a read between the two writes
    EXPECT_EQ(model.Value(qxmodel::ParameterId::Ausgang), 35);
    EXPECT_EQ(model.LevelToSend(qxmodel::ParameterId::Ausgang), 35);
    view.ShowWiper(0, 35);
    EXPECT_FALSE(model.Pending(qxmodel::ParameterId::Ausgang));
}

// Asking again for what is shown is still a request: a report of an older write must not
// take it back.
TEST_F(DeviceModelTest, AskingForTheValueShownIsARequest)
{
    IDeviceView& view = model;
    view.ShowStatus(3, 0);
    model.Request(qxmodel::ParameterId::GalaKopplung, 0);
    EXPECT_TRUE(model.Pending(qxmodel::ParameterId::GalaKopplung));
    EXPECT_EQ(model.TakeRequestedWords(), (std::vector<int>{3}));
}

// A wiper may report more than a level can be (its register holds 8 bits): what is sent is
// the highest level.
TEST_F(DeviceModelTest, LevelSentIsWithinTheLevelRange)
{
    IDeviceView& view = model;
    view.ShowWiper(0, 100);
    EXPECT_EQ(model.LevelToSend(qxmodel::ParameterId::Ausgang), 63);
}

TEST_F(DeviceModelTest, ControlsMadeUsableShowWhatTheRulesDecide)
{
    IDeviceView& view = model;
    view.ShowStatus(1, 0x40); // pilot tone on
    view.ShowStatus(2, 3);    // with the VOX threshold "Aus"
    EXPECT_EQ(model.Value(qxmodel::ParameterId::Zusatzfunktion), 1) << "shown as read";
    view.AllButtons(true);
    EXPECT_EQ(model.Value(qxmodel::ParameterId::Zusatzfunktion), 0);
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
    EXPECT_EQ(model.Value(qxmodel::ParameterId::Multifunktion), 0);
    EXPECT_TRUE(model.Pending(qxmodel::ParameterId::Mikrofonauswahl));
    // Additional-function field 2 shows the pilot tone and goes out as 1; bits 2-4 and 7 of word 4 drop.
    const std::int32_t expected[5] = {4, 0x40, 0, 0, 0};
    for (int word = 0; word < 5; ++word)
        EXPECT_EQ(model.ComposeStatus(word), expected[word]) << word;
}

} // namespace
