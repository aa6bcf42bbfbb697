// The serial number, the single-value tests, the comparisons and the dumps of the "Service"
// menu on the simulated device.

#include "ServiceFixture.h"

#include "service/DumpUnit.h"
#include "service/ServiceUnit.h"
#include "sets/EingabeUnit.h"
#include "sets/MaskEditUnit.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include <sys/stat.h>

namespace qxtest {
namespace {

using qx::ModalResult;

// Low four bits of the command byte in a function request; the function code stands in the bits
// above.
constexpr std::uint8_t kFunctionFrame = 6;

// Compared as a whole, so the carriage return between the two sentences has to match too.
const QString kWarning = QStringLiteral("ACHTUNG! Seriennummer sollte nicht verändert werden\r"
                                        "Trotzdem fortfahren ?");

// Runs the menu handlers of TService directly, with every box and dialog answered by the script.
// Answers are queued before the handler is called, because the handler does not return until its
// boxes are closed.
class ServiceCommands : public ServiceTest {
protected:
    // Requests of function `code` the device took since the last look.
    int Requests(int code)
    {
        int n = 0;
        // The whole command byte is compared, so frames of other functions do not disturb the
        // count. A request of function 4, for example, carries 4 << 4 | 6 = 70.
        for (const auto& frame : port.Device().AcceptedFrames())
            n += frame.command == (code << 4 | kFunctionFrame) ? 1 : 0;
        return n;
    }

    void ExpectTimerBackOn()
    {
        // Equal counts alone would also hold for a command that never touched the timer, hence the
        // check that it was stopped at least once. The counts run over the whole test, so this can
        // be called after each of several commands. The running flag catches a command that
        // balances its calls but ends with the timer off.
        EXPECT_EQ(timer.on, timer.off);
        EXPECT_GT(timer.off, 0);
        EXPECT_TRUE(timer.running);
        EXPECT_EQ(host->lockDepth, 0);
        EXPECT_FALSE(link->Busy());
    }

    // The user confirms the warning and enters `text`.
    void EnterSerial(const QString& text)
    {
        // The answers are queued in the order in which the command asks: warning, input dialog,
        // then the closing box, which reports either success or the reason for a refusal.
        script.Answer(ModalResult::Yes);
        script.AnswerDialog([text](QDialog& dialog) {
            // The cast relies on the input dialog being the next dialog opened after the warning.
            auto& input = static_cast<TEingabe&>(dialog);
            EXPECT_EQ(input.GetTitle(), QStringLiteral("Seriennummer eingeben (0..16383)"));
            input.SetErgebnis(text);
            input.AcceptClick();
            return dialog.result();
        });
        script.Answer(ModalResult::OK);
        service.Seriennummereinstellen1Click();
    }

    // Can be initialised from *host because the base class constructor has already created it.
    TService service{*host};
};

// The number is split into number % 128 for register 2 and number / 128 for register 3. 200 gives
// 72 and 1, since 1 * 128 + 72 = 200, and the highest number, 16383, fills both with 127. "00129"
// shows that leading zeros do not change the registers but stay in the displayed text.
TEST_F(ServiceCommands, SerialNumberGoesIntoTwoSevenBitRegisters)
{
    const struct {
        const char* text;
        int low;
        int high;
    } cases[] = {{"16383", 127, 127}, {"200", 72, 1}, {"0", 0, 0}, {"00129", 1, 1}};
    for (const auto& c : cases) {
        // Leaves only this round's boxes in Texts(), which is compared as a complete list below.
        script.ClearRecords();
        const QString text = QString::fromLatin1(c.text);
        EnterSerial(text);
        EXPECT_EQ(port.Device().DataRegister(1, 2), c.low) << c.text;
        EXPECT_EQ(port.Device().DataRegister(1, 3), c.high) << c.text;
        EXPECT_EQ(script.Texts(),
                  (QStringList{kWarning, QStringLiteral("Die neue Seriennummer \"") + text +
                                             QStringLiteral("\" wurde erfolgreich übertragen !")}));
        EXPECT_EQ(host->serialNumber, text) << "the entered text, not the number";
        // The result is looked for in the history, because the command has already cleared the
        // current message when it returns, as the next check shows.
        EXPECT_TRUE(status.messages.contains(QStringLiteral("Ergebnis: ") + text));
        EXPECT_TRUE(status.message.isEmpty());
        ExpectTimerBackOn();
    }
}

// 16384 is the first number that no longer fits into two seven-bit registers. The empty text fails
// earlier, at the conversion to a number, and so gets a different box. Polling has been stopped by
// then, so each refusal also has to start it again.
TEST_F(ServiceCommands, RefusedSerialNumbersSendNothing)
{
    const struct {
        const char* text;
        const char* box;
    } cases[] = {{"16384", "Zu hohe Seriennummer (max. 16383)"},
                 {"99999", "Zu hohe Seriennummer (max. 16383)"},
                 {"", "'' ist kein gültiger ganzzahliger Wert"}};
    for (const auto& c : cases) {
        script.ClearRecords();
        // Restricts the check for sent frames to this entry.
        port.Device().ClearAcceptedFrames();
        EnterSerial(QString::fromLatin1(c.text));
        EXPECT_EQ(script.Texts(), (QStringList{kWarning, QString::fromUtf8(c.box)})) << c.text;
        EXPECT_EQ(script.Messages().back().request.type, qx::MsgType::Error);
        EXPECT_TRUE(port.Device().AcceptedFrames().empty()) << c.text;
        // The host is shared by all rounds, so this also shows that no earlier refusal has set the
        // display.
        EXPECT_TRUE(host->serialNumber.isEmpty());
        EXPECT_TRUE(status.message.isEmpty());
        ExpectTimerBackOn();
    }
}

// Without an answer to its first part the serial number waits no longer than the other
// commands do (ten attempts of 0.4 s), instead of waiting as long again for its second part.
TEST_F(ServiceCommands, SerialNumberTheDeviceDoesNotStoreIsReported)
{
    port.Device().SetNoVoltage(true);
    const std::int64_t start = port.Clock().Counter();
    EnterSerial(QStringLiteral("1234"));
    // The counter is divided by a million to get milliseconds. One part takes 10 * 400 = 4000 ms
    // to give up, and a second wait would bring it to 8000 ms, so the limit of 5000 tells the two
    // apart.
    EXPECT_LT((port.Clock().Counter() - start) / 1'000'000, 5000) << "ms waited";
    EXPECT_EQ(script.Texts(), (QStringList{kWarning, "Die Seriennummer wurde fehlerhaft übertragen !"}));
    EXPECT_TRUE(script.Messages().back().afterBeep);
    EXPECT_TRUE(host->serialNumber.isEmpty());
    ExpectTimerBackOn();
}

// Covers both ways out before anything is sent. After "No" the timer has never been stopped, while
// cancelling the input comes after the stop and therefore has to restart it.
TEST_F(ServiceCommands, DecliningTheSerialNumberWarningDoesNothing)
{
    script.Answer(ModalResult::No);
    service.Seriennummereinstellen1Click();
    EXPECT_EQ(script.Texts(), QStringList{kWarning});
    EXPECT_TRUE(script.Dialogs().empty());
    EXPECT_EQ(timer.off, 0);
    EXPECT_TRUE(status.messages.isEmpty());

    // Cancelling the input dialog sends nothing either.
    script.Answer(ModalResult::Yes);
    // No dialog answer is queued this time, so the input dialog ends without being accepted.
    service.Seriennummereinstellen1Click();
    EXPECT_TRUE(port.Device().AcceptedFrames().empty());
    ExpectTimerBackOn();
}

// The three commands use the functions 1, 2 and 3, one request each, and stop the timer once each.
// The numbers in the texts are what the simulated device answers in its initial state.
TEST_F(ServiceCommands, SingleValueTestsShowTheDeviceAnswer)
{
    service.Speichertest1Click();
    EXPECT_EQ(status.message, QStringLiteral("Ergebnis Speichertest: 32768"));
    service.Speicherinhalt16bit1Click();
    EXPECT_EQ(status.message, QStringLiteral("Crc Flash: 0"));
    service.Speicherinhalt8bit1Click();
    EXPECT_EQ(status.message, QStringLiteral("Programmspeicherlänge: 512"));
    EXPECT_EQ(Requests(1) + Requests(2) + Requests(3), 3);
    EXPECT_TRUE(script.Messages().empty());
    EXPECT_EQ(timer.off, 3);
    ExpectTimerBackOn();

    // The panel still shows "Programmspeicherlänge: 512" from the call before, so the failing
    // command has to clear it and not merely leave it alone.
    port.Device().SetNoVoltage(true);
    service.Speicherinhalt8bit1Click();
    EXPECT_EQ(script.Texts(), QStringList{QStringLiteral("Verbindungsfehler zum Quietrix")});
    EXPECT_TRUE(status.message.isEmpty()) << "the result of the test before stands beside the failure";
    ExpectTimerBackOn();
}

// The comparison asks for blocks of 32 bytes: 257 requests cover 257 * 32 = 8224 bytes, the
// address shown in the last message but one.
TEST_F(ServiceCommands, FlashTmpComparisonOfEqualMemories)
{
    service.FlashTmpVergleich1Click();
    EXPECT_EQ(Requests(4), 257);
    // Stops the test here on a short history, since the next line would otherwise index before its
    // start.
    ASSERT_GE(status.messages.size(), 2);
    EXPECT_EQ(status.messages[status.messages.size() - 2], QStringLiteral("-- 8224"));
    EXPECT_EQ(status.messages.last(), QStringLiteral("Ende 0"));
    ExpectTimerBackOn();
}

// A lost link is a failure, not the end of equal memories: the panel and a box say so.
TEST_F(ServiceCommands, ComparisonsEndingOnALinkFailureSaySo)
{
    const QString lost =
        QStringLiteral("Verbindungsfehler zum Quietrix - Vergleich bei Adresse 0 abgebrochen");
    // With no voltage the very first request fails, which is why both comparisons name address 0.
    port.Device().SetNoVoltage(true);
    service.FlashTmpVergleich1Click();
    EXPECT_EQ(status.message, lost);
    // Searches the whole history, so an "Ende 0" that was shown and then overwritten by the
    // failure text would be found as well.
    EXPECT_FALSE(status.messages.contains(QStringLiteral("Ende 0")));
    service.FlashPrgVergleich1Click();
    EXPECT_EQ(status.message, lost);
    ASSERT_EQ(script.Texts(), (QStringList{lost, lost}));
    EXPECT_EQ(script.Messages()[1].request.type, qx::MsgType::Error);
    EXPECT_EQ(host->results, (QStringList{lost, lost}));
    ExpectTimerBackOn();
}

// Escape in a comparison is the user's stop, not a fault: the panel and an information box
// tell where it stopped, without a beep.
TEST_F(ServiceCommands, EscapeInAComparisonIsAStopNotAFault)
{
    const QString stopped = QStringLiteral("Vergleich bei Adresse 64 abgebrochen");
    // The command and the comparison each forget an earlier Escape, then it is asked after each block.
    escape.pressAt = 4;
    service.FlashTmpVergleich1Click();
    EXPECT_EQ(Requests(4), 2);
    EXPECT_EQ(status.message, stopped);
    ASSERT_EQ(script.Texts(), QStringList{stopped});
    EXPECT_EQ(script.Messages()[0].request.type, qx::MsgType::Information);
    EXPECT_EQ(script.Beeps(), 0);
    ExpectTimerBackOn();
}

// The program memory and the transfer buffer hold the flash's program with word 40 changed:
// the comparisons name the word (40) and the byte (80) where the memories part.
TEST_F(ServiceCommands, DifferingMemoriesNameTheAddress)
{
    std::vector<std::uint16_t> words = port.Device().FlashProgram();
    // Word 40 has to exist before it is changed, and the second block of 32 words, which contains
    // it, has to be complete.
    ASSERT_GT(words.size(), 64u);
    // Flips the lowest bit in both halves of the word. Both of its bytes then differ, so the byte
    // comparison stops at the first of them, 2 * 40 = 80, and not at 81.
    words[40] = static_cast<std::uint16_t>(words[40] ^ 0x0101);
    std::vector<std::uint8_t> upload;
    for (std::uint16_t w : words) {
        // The upload takes the high byte of each word first.
        upload.push_back(static_cast<std::uint8_t>(w >> 8));
        upload.push_back(static_cast<std::uint8_t>(w & 0xFF));
    }
    upload.insert(upload.end(), {0, 0});
    // Without a successful upload the comparisons below would not run on the changed program, so
    // the test ends here if it fails.
    ASSERT_EQ(link->PrimaryBoot(upload.data(), static_cast<std::int32_t>(upload.size())),
              TSendReceive::kBootOk);

    service.FlashPrgVergleich1Click();
    EXPECT_EQ(status.message, QStringLiteral("Speicher verschieden ab Adresse: 40"));
    // A request covers 32 words, so word 40 lies in the second block and no third is requested.
    EXPECT_EQ(Requests(5), 2);
    service.FlashTmpVergleich1Click();
    EXPECT_EQ(status.message, QStringLiteral("Speicher verschieden ab Adresse: 80"));
    ASSERT_EQ(script.Texts(),
              (QStringList{"Speicher verschieden ab Adresse: 40", "Speicher verschieden ab Adresse: 80"}));
    EXPECT_TRUE(script.Messages()[0].afterBeep);
    ExpectTimerBackOn();
}

// 128 requests of 32 words each reach address 4096. The progress bar is set up once with that
// total, ends exactly on it and is closed once.
TEST_F(ServiceCommands, FlashProgramComparison)
{
    service.FlashPrgVergleich1Click();
    EXPECT_EQ(Requests(5), 128);
    EXPECT_EQ(status.message, QStringLiteral("Speichervergleich OK, bis zur Adresse: 4096"));
    EXPECT_EQ(status.progressInits, std::vector<int>{4096});
    EXPECT_EQ(status.progressCounts.back(), 4096);
    EXPECT_EQ(status.progressDone, 1);
    ExpectTimerBackOn();
}

// The dump window run as the modal dialog of the command; the step starts the dump as the
// window's activation would.
class Dumps : public ServiceCommands {
protected:
    // Calls the given menu handler and returns the lines of its dump window. The handler blocks
    // until the dialog step has returned, so the captured list is filled by the time it is handed
    // back. It stays empty if no dialog opens.
    QStringList RunDump(void (TService::*handler)(QObject*))
    {
        QStringList lines;
        script.AnswerDialog([&lines](QDialog& dialog) {
            auto& dump = static_cast<TDump&>(dialog);
            EXPECT_EQ(dump.windowTitle(), QStringLiteral("Dump"));
            EXPECT_EQ(dump.size(), QSize(600, 700));
            // Runs the dump to its end before returning, so the text can be read on the next line.
            dump.FormActivate();
            lines = dump.Memo1->toPlainText().split(QLatin1Char('\n'));
            return int(QDialog::Accepted);
        });
        (service.*handler)(nullptr);
        return lines;
    }
};

// Each line holds eight byte pairs, so the addresses grow by 16 per line and the last of the 451
// lines starts at 450 * 16 = 0x1C20.
TEST_F(Dumps, FlashDumpListsBytePairsFromAddressZero)
{
    const QStringList lines = RunDump(&TService::FlashDumpByteseriell1Click);
    ASSERT_EQ(lines.size(), 451);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("0000: 3C17 0201 ")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("0010: ")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("0020: ")));
    EXPECT_TRUE(lines[450].startsWith(QStringLiteral("1C20: ")));
    // Five characters for "1C20:" and five for each value with its leading space, so the line is
    // full and has no trailing space.
    EXPECT_EQ(lines[450].size(), 5 + 8 * 5);
    // Every pair is a request of its own. The last one asks for 0x1C20 + 7 * 2 = 0x1C2E.
    EXPECT_EQ(Requests(6), 451 * 8);
    EXPECT_EQ(port.Device().AcceptedFrames().back().value, 0x1C2E);
    ExpectTimerBackOn();
}

// Addresses count words here, so a line of eight values advances by 8 where the flash dump
// advances by 16. The last request is for 450 * 8 + 7 = 3607 = 0x0E17.
TEST_F(Dumps, MemoryDumpListsWordsFromAddressZero)
{
    const QStringList lines = RunDump(&TService::MemorydumpWortseriell1Click);
    ASSERT_EQ(lines.size(), 451);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("0000: 3C17 0201 ")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("0008: ")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("0010: ")));
    EXPECT_EQ(port.Device().AcceptedFrames().back().value, 0x0E17);
    ExpectTimerBackOn();
}

// The title tells when the dump is complete, and only then.
TEST_F(Dumps, ShowingTheWindowStartsTheDumpOnce)
{
    int lines = 0;
    QStringList titles;
    script.AnswerDialog([&lines, &titles](QDialog& dialog) {
        auto& dump = static_cast<TDump&>(dialog);
        dump.show();
        dump.activateWindow();
        QObject::connect(dump.Memo1, &QPlainTextEdit::blockCountChanged, &dump, [&](int lines) {
            if (lines == 200)
                titles << dump.windowTitle();
        });
        // Each turn handles events for up to 20 ms, and the number of turns is limited, so a dump
        // that never finishes fails the test instead of hanging it.
        for (int i = 0; i < 200 && dump.Memo1->blockCount() < 451; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        titles << dump.windowTitle();
        lines = dump.Memo1->blockCount();
        // A second activation does not start it again.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&dump, &activate);
        // Gives anything the second activation might have queued a chance to run before the lines
        // are counted again.
        QApplication::processEvents();
        EXPECT_EQ(dump.Memo1->blockCount(), 451);
        dump.close();
        return dialog.result();
    });
    service.MemorydumpWortseriell1Click();
    EXPECT_EQ(lines, 451);
    EXPECT_EQ(titles, (QStringList{"Dump", "Dump (fertig)"}));
    // Counts requests as well as lines, so a second run that only rewrote the text would be
    // noticed too.
    EXPECT_EQ(Requests(7), 451 * 8);
    ExpectTimerBackOn();
}

// No value is made up for the request that failed; the window says the dump is incomplete
// and will not save it.
TEST_F(Dumps, LinkFailureAtTheStartIsToldAndNothingIsInvented)
{
    port.Device().SetNoVoltage(true);
    QString title;
    // Starts as true, so the check below also fails if the dialog step never runs.
    bool saved = true;
    script.AnswerDialog([&](QDialog& dialog) {
        auto& dump = static_cast<TDump&>(dialog);
        dump.FormActivate();
        title = dump.windowTitle();
        // Must return before opening a file dialog; the count of one dialog below is the dump
        // window itself.
        saved = dump.SaveAs();
        EXPECT_FALSE(dump.Complete());
        return int(QDialog::Accepted);
    });
    service.FlashDumpByteseriell1Click();
    EXPECT_EQ(title, QStringLiteral("Dump (unvollständig)"));
    EXPECT_FALSE(saved);
    EXPECT_EQ(
        script.Texts(),
        (QStringList{"Verbindungsfehler zum Quietrix bei Adresse 0000 - der Dump ist unvollständig.",
                     "Der Dump ist unvollständig (Verbindungsfehler zum Quietrix bei Adresse 0000) und wird "
                     "nicht gespeichert."}));
    EXPECT_EQ(script.Dialogs().size(), 1u) << "no file dialog";
    ExpectTimerBackOn();
}

// The user closes the window, or the window is freed, while the dump runs: it ends after
// the request under way and touches nothing of the window after.
class DumpClosing : public ServiceTest {
protected:
    // Handed to the link as its event pump. The link calls it while a request is being worked on,
    // so onEvents lets a test act in the middle of a dump at a chosen call.
    struct Pump final : IEventPump {
        std::function<void()> onEvents;
        void ProcessEvents() override
        {
            if (onEvents)
                onEvents();
        }
    } pump;

    // Builds a second link on the same simulated port, this one with the pump. Tests that need no
    // interruption use the fixture's plain link. The pump is declared before pumpedLink and so
    // outlives it.
    DumpClosing()
    {
        LinkServices services;
        services.port = &port;
        services.counter = &port.Clock();
        services.settings = &settings;
        services.events = &pump;
        pumpedLink = std::make_unique<TSendReceive>(services);
    }

    std::unique_ptr<TSendReceive> pumpedLink;
};

// reject() arrives from within a request, deep inside FormActivate. The window object lives on the
// stack and still exists afterwards, so its title and text can be checked. A full dump would have
// 451 lines; fewer than 10 show that it stopped early.
TEST_F(DumpClosing, ClosingMidDumpStopsAfterTheCurrentRequest)
{
    TDump dump(&host->owner, *pumpedLink);
    dump.SetCommand(7);
    int pumped = 0;
    pump.onEvents = [&] {
        if (++pumped == 100)
            dump.reject();
    };
    dump.FormActivate();
    EXPECT_FALSE(dump.Running());
    EXPECT_FALSE(dump.Complete());
    EXPECT_EQ(dump.windowTitle(), QStringLiteral("Dump (abgebrochen)"));
    const QStringList lines = dump.Memo1->toPlainText().split(QLatin1Char('\n'));
    EXPECT_LT(lines.size(), 10);
    EXPECT_LE(port.Device().AcceptedFrames().size(), 100u);
}

// The window is deleted while its own FormActivate is still on the call stack. From then on the
// pointer is dangling, so the checks look only at the pump counter and the frames of the device.
TEST_F(DumpClosing, FreeingTheWindowMidDumpIsSafe)
{
    auto* dump = new TDump(&host->owner, *pumpedLink);
    int pumped = 0;
    std::size_t framesWhenFreed = 0;
    pump.onEvents = [&] {
        // Compares for equality so that later calls of the pump do not delete the window a second
        // time.
        if (++pumped == 50) {
            delete dump;
            framesWhenFreed = port.Device().AcceptedFrames().size();
        }
    };
    dump->FormActivate();
    // Proves that the window was really freed during the dump; if the pump were called less often,
    // the other check would say nothing.
    EXPECT_GE(pumped, 50);
    EXPECT_LE(port.Device().AcceptedFrames().size(), framesWhenFreed + 1)
        << "the request under way completes, no other follows";
}

// The link fails in the middle of a memory dump: the lines read stay, each value a value the
// device sent, and a last line marks where it broke off.
TEST_F(DumpClosing, LinkFailureMidwayKeepsTheLinesReadAndMarksTheDump)
{
    TDump dump(&host->owner, *pumpedLink);
    dump.SetCommand(7);
    int pumped = 0;
    pump.onEvents = [&] {
        // Cuts the voltage between two steps of the link, when some complete lines have already
        // been written.
        if (++pumped == 100)
            port.Device().SetNoVoltage(true);
    };
    dump.FormActivate();
    QStringList lines = dump.Memo1->toPlainText().split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 3);
    // Takes the closing mark off the list, so that only lines with values remain for the pattern.
    const QString mark = lines.takeLast();
    // One to eight values are allowed, since the last line may have been broken off part way.
    const QRegularExpression values(QStringLiteral("^[0-9A-F]{4}:( [0-9A-F]{4}){1,8}$"));
    for (const QString& line : lines)
        EXPECT_TRUE(values.match(line).hasMatch()) << line.toStdString();
    // Each value has one space before it, so the spaces in the last line count its values. Four
    // lines with three values in the last give 8 * 3 + 3 = 27. In a word dump that count is also
    // the address of the request that failed, here 001B.
    const int read = 8 * static_cast<int>(lines.size() - 1) + static_cast<int>(lines.last().count(u' '));
    const QString address = QStringLiteral("%1").arg(read, 4, 16, QLatin1Char('0')).toUpper();
    EXPECT_EQ(mark, QStringLiteral("*** Dump unvollständig: Verbindungsfehler zum Quietrix bei Adresse ") +
                        address + QStringLiteral(" ***"));
    EXPECT_LT(read, 100);
    EXPECT_FALSE(dump.Complete());
    ASSERT_EQ(script.Texts().size(), 1);
    EXPECT_TRUE(script.Messages()[0].afterBeep);

    QMenu* menu = dump.CreateContextMenu();
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_FALSE(menu->actions()[1]->isEnabled()) << "Speichern unter…";
}

// Ctrl+S saves a finished dump, starting in the home folder rather than the working folder,
// and the next save starts where the last one went; Ctrl+C copies the dump.
TEST_F(DumpClosing, SaveAndCopyFromTheKeyboard)
{
    const QString home = dir.filePath(QStringLiteral("home"));
    const QString saved = dir.filePath(QStringLiteral("dumps"));
    QDir().mkpath(home);
    QDir().mkpath(saved);
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.toUtf8());
    // The folder belongs to the class and not to one window, so a folder remembered from an
    // earlier test has to be reset first.
    TDump::SetSaveFolder(QString());

    TDump dump(&host->owner, *link);
    dump.SetCommand(7);
    dump.show();
    dump.activateWindow();
    // Keyboard shortcuts are only matched in the active window.
    QApplication::setActiveWindow(&dump);
    for (int i = 0; i < 200 && !dump.Complete(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(dump.Complete());

    QStringList startedIn;
    for (const char* name : {"eins.txt", "zwei.txt"}) {
        const QString path = saved + QLatin1Char('/') + QString::fromLatin1(name);
        script.AnswerDialog([&startedIn, path](QDialog& dialog) {
            auto& files = static_cast<QFileDialog&>(dialog);
            startedIn << files.directory().absolutePath();
            files.selectFile(path);
            return int(QDialog::Accepted);
        });
        QTest::keyClick(dump.Memo1, Qt::Key_S, Qt::ControlModifier);
    }
    // Put back before the assertions that follow, since a failing ASSERT leaves the test at once.
    qputenv("HOME", oldHome);
    // The first dialog opens in the home folder, the second in the folder the first file was saved
    // to.
    EXPECT_EQ(startedIn, (QStringList{home, saved}));
    QFile file(saved + QStringLiteral("/zwei.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("0000: 3C17 0201 ")) << text.left(40).toStdString();
    // Every line in the file ends with a line break, the last one included. The clipboard text
    // lacks that final break, which is why one is added in the comparison below.
    EXPECT_EQ(text.count('\n'), 451);

    // Emptied first, so that text left from before cannot pass for a successful copy.
    QApplication::clipboard()->clear();
    QTest::keyClick(dump.Memo1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toUtf8() + '\n', text);
    QMenu* menu = dump.CreateContextMenu();
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Kopieren"));
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("Speichern unter…"));
    EXPECT_TRUE(menu->actions()[1]->isEnabled());
}

TEST_F(DumpClosing, AFileThatCannotBeWrittenIsTold)
{
    TDump dump(&host->owner, *link);
    dump.SetCommand(7);
    // The dump has to be complete, because an incomplete one is refused before the file dialog
    // opens.
    dump.FormActivate();
    ASSERT_TRUE(dump.Complete());

    script.AnswerDialog([](QDialog& dialog) {
        static_cast<QFileDialog&>(dialog).selectFile(QStringLiteral("/nonexistent-folder/x.txt"));
        return int(QDialog::Accepted);
    });
    EXPECT_FALSE(dump.SaveAs());
    EXPECT_EQ(script.Messages().back().request.type, qx::MsgType::Error);
}

// A FIFO picked in the dialog is told and left as it is, never replaced.
TEST_F(DumpClosing, SpeichernUnterLeavesSpecialFilesAlone)
{
    TDump dump(&host->owner, *link);
    dump.SetCommand(7);
    dump.FormActivate();
    ASSERT_TRUE(dump.Complete());
    const QString fifo = dir.filePath(QStringLiteral("dump.txt"));
    // Creates a named pipe under the name the dialog will return. Opening one for writing normally
    // blocks until a reader appears, so SaveAs has to recognise it beforehand.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    script.AnswerDialog([&fifo](QDialog& dialog) {
        static_cast<QFileDialog&>(dialog).selectFile(fifo);
        return int(QDialog::Accepted);
    });
    EXPECT_FALSE(dump.SaveAs());
    ASSERT_FALSE(script.Messages().empty());
    EXPECT_EQ(script.Messages().back().request.text,
              QStringLiteral("Die Datei \"") + fifo +
                  QStringLiteral("\" ist keine gewöhnliche Datei und bleibt unberührt."));
    // Saving through a temporary file that is then renamed would have left a regular file here.
    EXPECT_FALSE(QFileInfo(fifo).isFile());
    // The pattern needs at least one character after "dump.txt", so the pipe itself does not
    // match, but a temporary name with a suffix does. Hidden names are included.
    EXPECT_TRUE(QDir(dir.path())
                    .entryList({QStringLiteral("*dump.txt?*")}, QDir::AllEntries | QDir::Hidden)
                    .isEmpty())
        << "no temporary file left";
}

} // namespace
} // namespace qxtest
