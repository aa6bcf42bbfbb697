// What the whole-state read and the live poll put on the wire, in order, and how their
// answers are taken.

#include "LiveFixture.h"

#include "sets/EingabeUnit.h"
#include "sets/MaskEditUnit.h"
#include "sets/TreeUnit.h"
#include "sets/TreeViewUnit.h"

#include <QTimer>

namespace qxtest {
namespace {

using WireOrder = LiveTest;

TEST_F(WireOrder, TheWholeStateIsReadInItsOrder)
{
    port.Device().ClearReceivedFrames();
    ASSERT_TRUE(SendReceive->ReadAll());
    std::vector<std::pair<int, int>> frames;
    for (const auto& frame : port.Device().ReceivedFrames())
        frames.emplace_back(frame.command, frame.value);
    // Version (function 0), serial number registers (1, 2) and (1, 3), wipers 1, 2, 0 (value
    // 450), then the words at (3, 1), (0, 2), (0, 3), (2, 2) and last (1, 1).
    EXPECT_EQ(frames, (std::vector<std::pair<int, int>>{{0x06, 0},
                                                        {0x62, 0},
                                                        {0x72, 0},
                                                        {0x40, 450},
                                                        {0x80, 450},
                                                        {0x00, 450},
                                                        {0xD2, 0},
                                                        {0x22, 0},
                                                        {0x32, 0},
                                                        {0xA2, 0},
                                                        {0x52, 0}}));
}

TEST_F(WireOrder, AStoredSetIsReadAfterRaisingTheDataLinesAndNothingElse)
{
    script.AnswerDialog([](QDialog& dialog) {
        auto& input = dynamic_cast<TEingabe&>(dialog);
        input.EditFeld->insert(QStringLiteral("Satz"));
        QTest::keyClick(input.EditFeld, Qt::Key_Return);
        return dialog.result();
    });
    TTreeView1& tree = *window->Tree().BaseTreeView;
    tree.NeuerEintragClick();
    const auto found = tree.findItems(QStringLiteral("Satz"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    port.Out32(0x378, 0x00);
    port.StartRecording();
    tree.setCurrentItem(found[0]);
    EXPECT_EQ(port.Log(), (std::vector<PortAccess>{{true, 0x378, 0xFF}}));
    EXPECT_EQ(Eingangsbereich->ReglerMikro1->SchiebeRegler->GetEinstellWert(), 10) << "the set is shown";
}

// Each serial-number register gives its low 7 bits; bit 15 of any register answer is noise.
TEST_F(WireOrder, SerialNumberAndWordsTakeOnlyTheirOwnBits)
{
    port.Device().SetDataRegister(1, 2, 0x85);
    port.Device().SetDataRegister(1, 3, 0x01);
    port.Device().SetAnswerTopBit(true);
    ASSERT_TRUE(SendReceive->ReadAll());
    EXPECT_EQ(Absorberbereich->Status->SerienNr1->text(), "133");
    const auto& read = SendReceive->QxSetupDaten.QXStatus;
    EXPECT_EQ(std::vector<int>(read, read + 5), (std::vector<int>{4, 4, 9, 65, 2}));

    // A permanent store answered with bit 15 set still matches its value.
    SendReceive->ChangeWiper(1, 17);
    window->WriteXFRDelayed().StoreTimer();
    EXPECT_TRUE(script.Texts().isEmpty());
    EXPECT_EQ(port.Device().DataRegister(1, 0), 17);
}

TEST_F(WireOrder, TheLivePollSetsReadingDeviceWhileItRuns)
{
    Connect();
    bool duringPoll = false;
    QTimer::singleShot(0, [&duringPoll] { duringPoll = ReadingDevice; });
    window->Timer1Timer(); // the first live poll
    EXPECT_TRUE(duringPoll);
    EXPECT_FALSE(ReadingDevice);
    EXPECT_EQ(TakeCommands(), std::vector<int>{13});
}

} // namespace
} // namespace qxtest
