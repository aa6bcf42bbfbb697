/*
 * Runs the link's commands against a simulated device behind a recording port and checks three
 * sides of each exchange: the value returned, the frames the device got, and the port accesses in
 * between. The fixture supplies the link, port, selected set, permanent store, message boxes and
 * timer. Tests that need a live display, event pump or view build a second link on the same port
 * and clock, because services are handed over in the constructor. Counters, logs and frame lists
 * are reset just before the call under test, so that traffic from the setup is not counted.
 */
#include "LinkFixture.h"

#include "protocol/QXProtocol.h"
#include "shell/Globals.h"

#include <functional>
#include <string>
#include <vector>

namespace qxtest {
namespace {

using Commands = LinkTest;

// Wiper values keep six bits and status words eight: 70 is 64 + 6 and becomes 6, 0x1234 becomes
// 0x34. The return value, the device's register and the frame on the wire must all agree, which
// shows that the link masks before it sends.
TEST_F(Commands, WritesMaskTheirValues)
{
    EXPECT_EQ(link->WriteWCR(1, 70), 6); // 70 and 0x3F
    EXPECT_EQ(port.Device().Wiper(1), 6);
    EXPECT_EQ(port.Device().ReceivedFrames().back().value, 6) << "masked on the wire, not by the device";
    bool connected = false;
    EXPECT_EQ(link->WriteQXStat(1, 1, 0x1234, connected), 0x34);
    EXPECT_TRUE(connected);
    EXPECT_EQ(port.Device().DataRegister(1, 1), 0x34);
    EXPECT_EQ(port.Device().ReceivedFrames().back().value, 0x34);
}

// The device may set bit 15 of a register answer; it is no part of the register.
TEST_F(Commands, RegisterAnswersLoseBitFifteen)
{
    // With the bit left in, the 9 read below would come back as 0x8009. The two writes are checked
    // as well, since they return the device's answer in the same way. WriteXFR then reports the 33
    // that WriteWCR has just put into that wiper.
    port.Device().SetAnswerTopBit(true);
    bool fehler = true;
    EXPECT_EQ(link->ReadReg(0, 3, fehler), 9);
    EXPECT_FALSE(fehler);
    bool connected = false;
    EXPECT_EQ(link->WriteQXStat(0, 2, 5, connected), 5);
    EXPECT_EQ(link->WriteWCR(2, 33), 33);
    EXPECT_EQ(link->WriteXFR(2, 0), 33);
}

// The frame arrives whole and only its answer is spoilt, so the repeat must look exactly like the
// first attempt: 3 * 16 + 7 = 0x37 twice. The error counter goes up by one although the call as a
// whole succeeds.
TEST_F(Commands, ProgramCodeRetryAfterADamagedAnswerKeepsItsCommand)
{
    // A global that outlives the single test, so it has to start from zero here.
    PrgCodeErrors = 0;
    port.Device().DamageNextAnswers(1);
    port.Device().ClearReceivedFrames();
    bool fehler = true;
    const auto reply =
        link->WtPrgCode(0x1234, QXProtocol::PolySeed, QXProtocol::kPrgFirstWord, 9, 100'000, fehler);
    EXPECT_FALSE(fehler);
    EXPECT_EQ(reply, 0x1234);
    EXPECT_EQ(PrgCodeErrors, 1);
    std::vector<int> commands;
    for (const auto& frame : port.Device().ReceivedFrames())
        commands.push_back(frame.command);
    // Command code 3 (first word) both times: only a missing answer turns it into 6.
    EXPECT_EQ(commands, (std::vector<int>{0x37, 0x37}));
}

TEST_F(Commands, CommandBytesCarryPotiRegisterAndType)
{
    bool fehler = false;
    link->ReadReg(2, 3, fehler);
    // 0x17 keeps only its 7, and a function command ends in 6: 7 * 16 + 6 = 0x76. The register
    // read before it ends in 2: 128 + 48 + 2 = 0xB2.
    link->QX_Function(0x17, 0, fehler); // a code above 15 loses its high bits
    const auto& frames = port.Device().AcceptedFrames();
    // Must stop the test here: with fewer than two frames, size() - 2 would wrap around and index
    // far outside the list.
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames[frames.size() - 2].command, 2 * 64 + 3 * 16 + 2);
    EXPECT_EQ(frames.back().command, 0x76);
}

// With a stored set selected, reads and writes end in the set and the port stays untouched. The
// set's wiper 1 goes from 10 to 33 while the device's own wiper 1 remains at 10.
TEST_F(Commands, StoredSetIsServedWithoutTouchingThePort)
{
    nodes.storedSelected = true;
    // The key is potentiometer and register, the same pair that ReadReg takes below.
    nodes.words[{0, 2}] = 44;
    port.ResetCounters();
    bool fehler = true;
    bool connected = false;
    EXPECT_EQ(link->ReadReg(0, 2, fehler), 44);
    EXPECT_FALSE(fehler);
    EXPECT_EQ(link->ReadWCR(1, fehler), 10);
    EXPECT_EQ(link->WriteWCR(1, 33), 33);
    EXPECT_EQ(link->WriteQXStat(2, 2, 3, connected), 3);
    EXPECT_TRUE(connected);
    EXPECT_EQ(link->WriteXFR(1, 0), 33);
    EXPECT_EQ(port.AccessCount(), 0u);
    EXPECT_EQ(nodes.changes, 2);
    EXPECT_EQ(port.Device().Wiper(1), 10);
}

// The force flag outranks the selected set: the device takes 33, and the set keeps its 10.
TEST_F(Commands, ForceDeviceSendsToTheDeviceDespiteASelectedSet)
{
    nodes.storedSelected = true;
    nodes.force = true;
    EXPECT_EQ(link->WriteWCR(1, 33), 33);
    EXPECT_EQ(port.Device().Wiper(1), 33);
    EXPECT_EQ(nodes.wipers[1], 10);
}

// Functions and program code have no counterpart in a stored set, so unlike the register commands
// above they reach the port even while one is selected.
TEST_F(Commands, FunctionsAlwaysUseThePort)
{
    nodes.storedSelected = true;
    port.ResetCounters();
    bool fehler = true;
    link->QX_Function(0, 0, fehler);
    EXPECT_FALSE(fehler);
    link->WtPrgCode(0, 0, QXProtocol::kPrgCompare, 0, 100'000, fehler);
    EXPECT_GT(port.AccessCount(), 0u);
}

TEST_F(Commands, ProgramCodeFrameAttemptsAreCountedAndAllFollowedByLongResync)
{
    // Far more drops than attempts, so that no attempt gets an answer and the call runs to its
    // limit.
    port.Device().DropNextFrames(100);
    port.ResetCounters();
    bool fehler = false;
    EXPECT_EQ(link->WtPrgCode(0x1234, 0, QXProtocol::kPrgFirstWord, 2, 100'000, fehler), 1);
    EXPECT_TRUE(fehler);
    const int first = SendStrobeRises(0x37, 0x1234);
    const int repeat = SendStrobeRises(0x67, 0x1234);
    // The first attempt goes out as 0x37 and, the answer missing, both repeats as 0x67. Their
    // strobe counts differ, so they are counted separately; each attempt adds 129 pulses for the
    // resync, the last one included.
    EXPECT_EQ(port.StrobePulses(), (first + 129) + 2 * (repeat + 129)) << "maxcnt 2 makes three attempts";
    port.Device().DropNextFrames(0);
}

TEST_F(Commands, ProgramCodeRetryAfterAMissingAnswerCarriesCommandSix)
{
    port.Device().DropNextFrames(1);
    port.Device().ClearAcceptedFrames();
    bool fehler = true;
    const auto reply =
        link->WtPrgCode(0x1234, QXProtocol::PolySeed, QXProtocol::kPrgFirstWord, 9, 100'000, fehler);
    EXPECT_FALSE(fehler);
    EXPECT_EQ(reply, 0x1234) << "the device removes the key and echoes the word";
    ASSERT_FALSE(port.Device().AcceptedFrames().empty());
    // 6 * 16 + 7 = 0x67. The command changes but the word does not, so the reply is still 0x1234.
    EXPECT_EQ(port.Device().AcceptedFrames().back().command, 6 * 16 + 7);
}

TEST_F(Commands, ProgramCodeAnswerWithWrongCheckCountsAnError)
{
    PrgCodeErrors = 0;
    // Two spoilt answers are the most that maxcnt 2 can absorb: the third and last attempt gets a
    // good one, so the call succeeds with two errors counted.
    port.Device().DamageNextAnswers(2);
    bool fehler = true;
    link->WtPrgCode(0, 0, QXProtocol::kPrgCompare, 2, 100'000, fehler);
    EXPECT_FALSE(fehler);
    EXPECT_EQ(PrgCodeErrors, 2);
}

// The voltage is checked before anything is driven: reads may show up in the log, but not a single
// write. Code 150 stands for this case and 151 for a loader that does not react.
TEST_F(Commands, PrimaryBootWithoutOperatingVoltageWritesNothing)
{
    port.Device().SetNoVoltage(true);
    port.StartRecording();
    const std::uint8_t code[4] = {1, 2, 3, 4};
    EXPECT_EQ(link->PrimaryBoot(code, 4), 150);
    for (const auto& access : port.Log())
        EXPECT_FALSE(access.write);
}

TEST_F(Commands, PrimaryBootWithoutReactionTimesOut)
{
    port.SetAttached(false);
    // Bit 6 (0x40) is the acknowledge line. In 0x3F it is 0 on every read, so the level change the
    // upload waits for never comes and the wait has to end by itself.
    port.SetDetachedStatus(0x3F); // acknowledge low for ever, busy clear
    const std::uint8_t code[2] = {1, 2};
    EXPECT_EQ(link->PrimaryBoot(code, 2), 151);
}

TEST_F(Commands, PrimaryBootUploadsEveryByte)
{
    const std::vector<std::uint8_t> code = {0x12, 0x34, 0xAB, 0xCD, 0x00, 0x00};
    port.StartRecording();
    EXPECT_EQ(link->PrimaryBoot(code.data(), static_cast<int>(code.size())), 0);
    EXPECT_EQ(port.Device().BootBytes(), code);
    const auto& log = port.Log();
    // Each entry is write flag, address, value. The lines must be left as control 2, data 0xFF,
    // control 8, with no access after that.
    const std::vector<PortAccess> neutral = {{true, 0x37A, 2}, {true, 0x378, 0xFF}, {true, 0x37A, 8}};
    EXPECT_EQ(std::vector<PortAccess>(log.end() - 3, log.end()), neutral);
}

// After the last byte the loader asks for the next one (acknowledge low): only then has it
// taken the byte, and only then may the lines go back to their neutral state.
TEST_F(Commands, PrimaryBootWaitsForTheLoaderAfterTheLastByte)
{
    const std::vector<std::uint8_t> code = {0x12, 0x34, 0x00, 0x00};
    port.StartRecording();
    EXPECT_EQ(link->PrimaryBoot(code.data(), static_cast<int>(code.size())), 0);
    const auto& log = port.Log();
    // Two writes for the last byte, at least one read and three neutral writes: the iterator
    // arithmetic below relies on these six.
    ASSERT_GE(log.size(), 6u);
    const std::vector<PortAccess> lastByte = {{true, 0x378, 0xFF}, {true, 0x37A, 3}};
    const std::vector<PortAccess> neutral = {{true, 0x37A, 2}, {true, 0x378, 0xFF}, {true, 0x37A, 8}};
    const auto end = log.end() - 3;
    EXPECT_EQ(std::vector<PortAccess>(end, log.end()), neutral);
    // Between the last byte (0x00 inverted, strobe released) and the neutral state: reads of
    // the status register, the last of them with acknowledge low.
    auto it = end;
    // Walks back from the neutral writes over the status reads and stops just behind the write
    // before them, so that [it, end) holds the reads of the final wait.
    while (it != log.begin() && !(it - 1)->write)
        --it;
    ASSERT_GE(it - log.begin(), 2);
    EXPECT_EQ(std::vector<PortAccess>(it - 2, it), lastByte);
    ASSERT_NE(it, end) << "no wait after the last byte";
    EXPECT_EQ((end - 1)->address, 0x379);
    EXPECT_EQ((end - 1)->value & 0x40, 0);
}

TEST_F(Commands, ChangeWiperAcceptedAtOnceSchedulesThePermanentStore)
{
    port.Device().ClearAcceptedFrames();
    EXPECT_TRUE(link->ChangeWiper(1, 42));
    EXPECT_EQ(port.Device().Wiper(1), 42);
    EXPECT_EQ(store.calls, (std::vector<std::pair<int, int>>{{1, 42}}));
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(port.Device().AcceptedFrames().size(), 2u) << "one poll, one write";
    // The timer goes off and on again exactly once around the change.
    EXPECT_EQ(timer.off, 1);
    EXPECT_EQ(timer.on, 1);
}

TEST_F(Commands, ChangeWiperOnAStuckWiperTriesFourTimesAndNamesThePotentiometer)
{
    port.Device().SetStuckWiper(1, true);
    port.Device().ClearAcceptedFrames();
    // The result says that the device answered, not that the wiper took the value: it is true here
    // and false only when no device is attached.
    EXPECT_TRUE(link->ChangeWiper(1, 42));
    // Four tries, each with one poll and one write.
    EXPECT_EQ(port.Device().AcceptedFrames().size(), 8u);
    // A value the wiper did not take must not be scheduled for the permanent store.
    EXPECT_TRUE(store.calls.empty());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text,
              QStringLiteral(
                  "Fehler Im Quietrix: Potentiometer für \r  Mikrofon1\rentspricht nicht dem Vorgabewert"));
    EXPECT_EQ(messages.boxes[0].buttons, qx::Btn::OK);
}

TEST_F(Commands, ChangeWiperWithoutDeviceFailsSilently)
{
    port.SetAttached(false);
    EXPECT_FALSE(link->ChangeWiper(0, 20));
    EXPECT_TRUE(store.calls.empty());
    EXPECT_TRUE(messages.boxes.empty());
    // The timer has to come back on the failing path too.
    EXPECT_EQ(timer.on, 1);
}

TEST_F(Commands, ChangeWiperInFileModeStoresIntoTheSet)
{
    nodes.storedSelected = true;
    port.ResetCounters();
    EXPECT_TRUE(link->ChangeWiper(2, 5));
    EXPECT_EQ(nodes.wipers[2], 5);
    // The store is called in file mode as well, with the same pair as for the device.
    EXPECT_EQ(store.calls, (std::vector<std::pair<int, int>>{{2, 5}}));
    EXPECT_EQ(port.AccessCount(), 0u);
}

TEST_F(Commands, LivePollChoosesItsCommandByTheMultiFunctionInput)
{
    struct Live : ILiveDisplay {
        bool mf = false;
        std::uint16_t shown[3] = {};
        bool MFInp() const override { return mf; }
        void ShowLiveValues(std::uint16_t a, std::uint16_t b, std::uint16_t c) override
        {
            shown[0] = a;
            shown[1] = b;
            shown[2] = c;
        }
        void LiveValuesFailed() override {}
    } live;
    LinkServices services{&port, &port.Clock(), &settings};
    services.live = &live;
    TSendReceive own(services);
    // Pinned, so that the three shown values can be compared exactly.
    port.Device().PinLiveValues(32767, 1000, 0x480);
    for (const bool mf : {false, true}) {
        live.mf = mf;
        EXPECT_TRUE(own.ReadQXWerte());
        // Command 5 with the multi-function input set, 13 without it.
        EXPECT_EQ(port.Device().AcceptedFrames().back().command, mf ? 5 : 13);
        EXPECT_EQ(live.shown[0], 32767);
        EXPECT_EQ(live.shown[1], 1000);
        EXPECT_EQ(live.shown[2], 0x480);
    }
    EXPECT_FALSE(ReadingDevice);
}

// An event handler that runs while the link sends must not start a second exchange; work it
// defers runs once the running operation has ended.
TEST_F(Commands, OneExchangeAtATime)
{
    struct Pump : IEventPump {
        TSendReceive* link = nullptr;
        int calls = 0;
        bool nestedFailed = false;
        std::vector<int> order;
        void ProcessEvents() override
        {
            // Only the first call tries the nested read; later calls return at once.
            if (calls++ != 0)
                return;
            bool fehler = false;
            link->ReadReg(0, 2, fehler);
            nestedFailed = fehler;
            link->Defer([this] { order.push_back(2); });
        }
    } pump;
    LinkServices services{&port, &port.Clock(), &settings};
    services.events = &pump;
    TSendReceive own(services);
    pump.link = &own;

    port.Device().ClearAcceptedFrames();
    bool fehler = true;
    {
        // Keeps the link busy beyond the end of ReadReg. The deferred work therefore runs when
        // this scope closes, after the 1 has been pushed, which gives the order 1, 2.
        TSendReceive::Operation operation(own);
        EXPECT_EQ(own.ReadReg(3, 1, fehler), 4);
        pump.order.push_back(1);
        EXPECT_TRUE(own.Busy());
    }
    EXPECT_FALSE(fehler);
    EXPECT_TRUE(pump.nestedFailed);
    EXPECT_EQ(pump.order, (std::vector<int>{1, 2}));
    // The nested read was refused before it put a frame on the wire.
    EXPECT_EQ(port.Device().AcceptedFrames().size(), 1u);
    EXPECT_FALSE(own.Busy());
}

// The device holds each acknowledge level for a while and drops a frame that takes too long:
// the link waits for every level, and a frame it stalls in is repeated.
TEST_F(Commands, CommandsKeepToTheDevicesHandshakeTimeBase)
{
    port.Device().SetHandshakeTiming(20, 20'000);
    bool fehler = true;
    EXPECT_EQ(link->ReadReg(0, 3, fehler), 9);
    EXPECT_FALSE(fehler);
    EXPECT_EQ(port.Device().PartialFramesDropped(), 0);

    // 30 ms of event processing before the second word of the first attempt.
    struct Stall : IEventPump {
        qx::VirtualClock* clock = nullptr;
        int calls = 0;
        void ProcessEvents() override
        {
            // Fires exactly once, so the first attempt is held up while the repeat runs at normal
            // speed.
            if (calls++ == 1)
                clock->Advance(30'000'000);
        }
    } stall;
    stall.clock = &port.Clock();
    LinkServices services{&port, &port.Clock(), &settings};
    services.events = &stall;
    TSendReceive own(services);
    port.Device().ClearReceivedFrames();
    EXPECT_EQ(own.ReadReg(0, 3, fehler), 9);
    EXPECT_FALSE(fehler);
    EXPECT_EQ(port.Device().PartialFramesDropped(), 1);
    ASSERT_FALSE(port.Device().ReceivedFrames().empty());
    // 0 * 64 + 3 * 16 + 2 = 0x32, the same command again, this time received whole.
    EXPECT_EQ(port.Device().ReceivedFrames().back().command, 0x32);
    EXPECT_TRUE(port.Device().ReceivedFrames().back().intact);
}

// Waits longer than a tenth of a second without a word sent let the window repaint every
// tenth of a second and then tell it the wait is over; a healthy exchange never does, and no
// wait gets shorter for it.
TEST_F(Commands, LongWaitsKeepTheWindowAliveAndStayMinimums)
{
    struct Pump : IEventPump {
        int processed = 0;
        int kept = 0;
        int over = 0;
        void ProcessEvents() override { ++processed; }
        void KeepAlive() override { ++kept; }
        void WaitOver() override { ++over; }
    } pump;
    LinkServices services{&port, &port.Clock(), &settings};
    services.events = &pump;
    TSendReceive own(services);
    struct Case {
        // minKept and maxKept bound the number of repaints. Four seconds at one every tenth give
        // about 40; a spinning wait has no lower bound, and 50 ms is too short for any. minimumUs
        // checks that the repaints do not shorten the wait.
        const char* name;
        bool attached;
        bool sleeps;
        std::function<void()> wait;
        int minKept;
        int maxKept;
        std::int64_t minimumUs;
    };
    // clang-format off
    const Case cases[] = {
        {"healthy function", true, false, [&] { bool f = false; own.QX_Function(3, 0, f); }, 0, 0, 0},
        {"no device: ten failed attempts", false, false, [&] { bool f = false; own.QX_Function(3, 0, f); }, 38, 45,
         4'000'000},
        {"restart wait, sleeping", true, true, [&] { own.PerformanceWait(4'000'000); }, 39, 40, 4'000'000},
        {"restart wait, spinning", true, false, [&] { own.PerformanceWait(4'000'000); }, 0, 40, 4'000'000},
        {"short delay", true, true, [&] { own.PerformanceWait(50'000); }, 0, 0, 50'000},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        port.SetAttached(c.attached);
        port.Clock().SetSleeps(c.sleeps);
        // Resets the counts in place; the link keeps its pointer to this same object.
        pump = {};
        const auto start = port.Clock().NowUs();
        c.wait();
        EXPECT_GE(pump.kept, c.minKept);
        EXPECT_LE(pump.kept, c.maxKept);
        EXPECT_EQ(pump.over, pump.kept > 0 ? 1 : 0) << "the busy look ends once, after the wait";
        EXPECT_GE(port.Clock().NowUs() - start, c.minimumUs);
    }
}

TEST_F(Commands, DeferRunsAtOnceWhenIdle)
{
    int runs = 0;
    link->Defer([&] { ++runs; });
    // Without a running operation the work is done inside Defer itself, before it returns.
    EXPECT_EQ(runs, 1);
}

// Without a window the whole state goes to a view of the test's own: the eight reads in their
// order, and a status word composed on the view, written, and its answer shown there.
TEST_F(Commands, TheWholeStateGoesThroughTheView)
{
    struct View : IDeviceView {
        std::vector<std::string> calls;
        // Only word 2 yields 10, which also differs from the 9 the device holds, so neither a
        // wrong word nor a skipped write could pass.
        std::int32_t ComposeStatus(int word) override { return word == 2 ? 10 : 0; }
        void ShowStatus(int word, std::int32_t value) override
        {
            calls.push_back("status " + std::to_string(word) + "=" + std::to_string(value));
        }
        void ShowWiper(std::uint8_t poti, std::uint8_t value) override
        {
            calls.push_back("wiper " + std::to_string(poti) + "=" + std::to_string(value));
        }
        void ShowVersion(int program, int module, int serial) override
        {
            calls.push_back("version " + std::to_string(program) + " " + std::to_string(module) + " " +
                            std::to_string(serial));
        }
        void AllButtons(bool active) override { calls.push_back(active ? "buttons on" : "buttons off"); }
        void AllStatus(bool active) override { calls.push_back(active ? "displays on" : "displays off"); }
    } view;
    LinkServices services{&port, &port.Clock(), &settings};
    services.view = &view;
    TSendReceive own(services);

    ASSERT_TRUE(own.ReadAll());
    // One list checks order and values together. The displays come back on right after the
    // version, before the values are shown, while the buttons stay off until everything has been
    // read.
    EXPECT_EQ(view.calls,
              (std::vector<std::string>{"buttons off", "displays off", "version 23 2 1000", "displays on",
                                        "wiper 1=10", "wiper 2=10", "wiper 0=50", "status 0=4", "status 1=4",
                                        "status 2=9", "status 4=2", "status 3=65", "buttons on"}));
    EXPECT_FALSE(ReadingDevice);

    view.calls.clear();
    own.SendQXStatus2_ToQX();
    EXPECT_EQ(port.Device().DataRegister(0, 3), 10) << "word 2 lives in register 3 of potentiometer 0";
    EXPECT_TRUE(QXConnected);
    // Writing one word shows its answer and nothing else: no buttons or displays are switched.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"status 2=10"}));
}

} // namespace
} // namespace qxtest
