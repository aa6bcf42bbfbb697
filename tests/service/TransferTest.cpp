// Program transfer and primary initialisation against the simulated device on the virtual
// clock: every question, its repeat paths, Escape, the flash write and the restart.

#include "ServiceFixture.h"

#include "service/PrgTransferUnit.h"
#include "service/ServiceUnit.h"

#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace qxtest {
namespace {

using qx::ModalResult;

// Twenty code words make the numbers the tests below spell out: 20 words are the 40 bytes written
// to flash, and with the end word 21 words, or 42 bytes, go over the link. Changing it means
// changing the "40", "38", "42" and "21" in the expected texts as well.
constexpr std::size_t kWords = 20;
// The boxes are compared as whole strings, line break included; the lines are parted by a carriage
// return, not a newline.
const QString kAskFlash =
    QStringLiteral("Prüfsummenvergleich: OK -> Datenübertragung erfolgreich.\r"
                   "Soll das neue Programm in den Flash-Speicher übertragen werden? (J/N)");
const QString kFlashed = QStringLiteral("Flashprogrammierung mit 40 Bytes erfolgreich durchgeführt");
// The 9 is the second argument of DspFile::Code for the fixture's file; a test that sends another
// program has to build its own text.
const QString kNewVersion = QStringLiteral("Neue Software Version 9 aktiv");
// Asked when the comparison finds a difference and also, after a separate notice, when the
// comparison itself failed. Yes sends all words again, No ends the command without a further box.
const QString kVerify = QStringLiteral("Verify-fehlerhaft, soll dieser Vorgang wiederholt werden?");
const QString kAborted = QStringLiteral("Flashprogrammierung abgebrochen");

// Each test scripts the transfer window with Pick, queues the box answers in the order the boxes
// will come, and then calls the service command, which runs to its end before it returns. The
// queue has to be complete before that call. Faults that must strike in the middle of a run are
// hung on a status text through onStatus, and the checks afterwards read what the script, the
// status line, the host and the simulated device recorded.
class Transfer : public ServiceTest {
protected:
    Transfer()
    {
        file.code = DspFile::Code(kWords, 9);
        Write(QStringLiteral("neu.dsp"), file.Bytes());
        // A copy of the flash from before any command, so that tests of an aborted run can show
        // that the old program is still there.
        factory = port.Device().FlashProgram();
        // Turns status texts into trigger points: a text that matches a key exactly runs its
        // action at that moment, in the middle of the command. An entry stays in the map, so it
        // fires again whenever the same text is shown again.
        status.onMessage = [this](const QString& text) {
            // Looks up with find because operator[] would add an empty function for a text without
            // an action, and calling that would throw.
            if (auto it = onStatus.find(text); it != onStatus.end())
                it->second();
        };
    }

    // The user picks `name` and presses "Start" (or "Abbrechen").
    void Pick(const QString& name, bool start = true)
    {
        // The handler runs later, when the command opens the window, so name and start are
        // captured by value. A name that matches no row leaves the selection alone, and a click on
        // a disabled button does nothing; the dialog's result then stays at its initial Rejected
        // and the command sees a cancelled window.
        script.AnswerDialog([name, start](QDialog& dialog) {
            auto& window = static_cast<TPrgTransfer&>(dialog);
            const auto items = window.ListBox1->findItems(name, Qt::MatchStartsWith);
            if (!items.isEmpty())
                window.ListBox1->setCurrentItem(items.first());
            (start ? window.ButtonAccept : window.ButtonRelease)->click();
            return dialog.result();
        });
    }

    // Answers are used up in the order given, one for each box, so the list has to follow the
    // boxes of the expected path, notices with just an OK included.
    void Answer(std::initializer_list<ModalResult> answers)
    {
        for (ModalResult answer : answers)
            script.Answer(answer);
    }

    QStringList WordTexts() const
    {
        // Progress texts are told from the other status texts by their opening bracket. They read
        // [bytes sent][bytes in all] <damaged answers>, so "[12][42] <2>" is the sixth of 21 words
        // after two damaged answers.
        return status.messages.filter(QRegularExpression(QStringLiteral("^\\[")));
    }
    // The first and last word shown, empty when none was: a run that ended early (its
    // scripted answers ran out) fails its test, not the whole test program.
    QString FirstWordText() const { return WordTexts().value(0); }
    // With no word shown the index is -1, for which value() returns an empty string where at() or
    // last() would assert.
    QString LastWordText() const { return WordTexts().value(WordTexts().size() - 1); }

    // Holds for a test that ran exactly one command, since the poll must have been stopped once
    // and started once. A test that runs several commands has to check the counts itself.
    void ExpectCleanEnd()
    {
        EXPECT_EQ(timer.off, 1);
        EXPECT_EQ(timer.on, 1);
        EXPECT_EQ(host->lockDepth, 0);
        // One level of locking at the deepest: the command locks the window once and does not nest
        // a second lock inside the transfer.
        EXPECT_EQ(host->maxLockDepth, 1);
        EXPECT_TRUE(status.message.isEmpty());
        // A box that came without a queued answer shows up here, which catches an additional
        // question that the other checks might miss.
        EXPECT_EQ(script.Unscripted(), 0) << script.Texts().join(" | ").toStdString();
        EXPECT_FALSE(link->Busy());
    }

    DspFile file;
    std::vector<std::uint16_t> factory;
    // Keyed by the full status text, down to the number of dots: the transfer shows "Flash
    // beschreiben.." with two, the primary initialisation the same words with three.
    std::map<QString, std::function<void()>> onStatus;
    // Built from the host the base class provides, which exists by then because bases are
    // constructed before members.
    TService service{*host};
};

TEST_F(Transfer, FullTransferWritesFlashRestartsAndShowsTheNewVersion)
{
    Pick(QStringLiteral("neu.dsp"));
    Answer({ModalResult::Yes, ModalResult::OK, ModalResult::OK});
    service.Programmbertragen1Click();

    EXPECT_EQ(script.Texts(), (QStringList{kAskFlash, kFlashed, kNewVersion}));
    EXPECT_EQ(script.Messages().at(0).request.type, qx::MsgType::Information);
    const QStringList words = WordTexts();
    // 20 code words and the end word, with one status text and one progress step for each; the
    // byte count therefore goes up by 2 from 2 to 42.
    ASSERT_EQ(words.size(), 21);
    EXPECT_EQ(words.first(), QStringLiteral("[2][42] <0>"));
    EXPECT_EQ(words.last(), QStringLiteral("[42][42] <0>"));
    EXPECT_EQ(status.progressInits, std::vector<int>{42});
    ASSERT_EQ(status.progressCounts.size(), 21u);
    EXPECT_EQ(status.progressCounts.back(), 42);
    // Takes what follows the last word, so the check covers both the order of the closing steps
    // and that no other text comes between them.
    EXPECT_EQ(status.messages.mid(status.messages.indexOf(QStringLiteral("[42][42] <0>")) + 1),
              (QStringList{"Flash beschreiben..", "Neustart..", "Warten! ..", "Fertig"}));
    EXPECT_EQ(port.Device().FlashProgram(), file.code);
    // The version is the low byte of the device's version word, so the high byte is masked off
    // before comparing.
    EXPECT_EQ(port.Device().VersionWord() & 0xFF, 9);
    EXPECT_EQ(host->programVersion, QStringLiteral("9"));
    EXPECT_EQ(script.Beeps(), 0) << "every word came back as sent";
    ExpectCleanEnd();
}

// The user chooses a row with the mouse and the keyboard, as noted, and starts with Enter: the
// file the list shows as chosen is the one whose words reach the device.
TEST_F(Transfer, TheRowTheUserMovesToIsTheFileSent)
{
    // Each file carries its version in its name and in its code, so the version the device reports
    // at the end tells which row was really sent.
    for (std::uint8_t version : {11, 12, 13}) {
        DspFile other;
        other.code = DspFile::Code(kWords, version);
        Write(QStringLiteral("qx_v%1.dsp").arg(version), other.Bytes());
    }
    // Rows: neu.dsp (version 9), qx_v11.dsp, qx_v12.dsp, qx_v13.dsp.
    struct Case {
        const char* name;
        int clicked; // row clicked first, -1: none
        std::vector<Qt::Key> keys;
        int version;
    };
    // A first Down with nothing chosen lands on row 0, so "Down, Down" ends on row 1 (qx_v11.dsp),
    // while the same keys after a click on row 1 end on row 3. Neighbouring cases expect different
    // versions (12, 13, 12, 9, 13, 11, 9), so the flash contents left by one case cannot satisfy
    // the next.
    const Case cases[] = {
        {"click, Down", 1, {Qt::Key_Down}, 12},
        {"click, Down, Down", 1, {Qt::Key_Down, Qt::Key_Down}, 13},
        {"click, Up", 3, {Qt::Key_Up}, 12},
        {"click, Home", 2, {Qt::Key_Home}, 9},
        {"keys only: Down, End", -1, {Qt::Key_Down, Qt::Key_End}, 13},
        {"keys only: Down, Down", -1, {Qt::Key_Down, Qt::Key_Down}, 11},
        {"typing the start of a name", 3, {Qt::Key_N}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script.ClearRecords();
        script.AnswerDialog([&c](QDialog& dialog) {
            auto& window = static_cast<TPrgTransfer&>(dialog);
            window.show();
            QListWidget* list = window.ListBox1;
            list->setFocus();
            // The click goes to the viewport, as the rows are drawn there and visualItemRect gives
            // its coordinates. It also needs the window shown first, so that the rows have been
            // laid out.
            if (c.clicked >= 0)
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(list->item(c.clicked)).center());
            for (Qt::Key key : c.keys)
                QTest::keyClick(list, key);
            QTest::keyClick(list, Qt::Key_Return);
            return dialog.result();
        });
        // Queued after the window's handler but still before the command runs; all three answers
        // belong to boxes that appear once the window has closed.
        Answer({ModalResult::Yes, ModalResult::OK, ModalResult::OK});
        service.Programmbertragen1Click();
        EXPECT_EQ(script.Texts().value(2), QStringLiteral("Neue Software Version %1 aktiv").arg(c.version));
        EXPECT_EQ(port.Device().FlashProgram(), DspFile::Code(kWords, static_cast<std::uint8_t>(c.version)));
        EXPECT_EQ(script.Unscripted(), 0) << script.Texts().join(" | ").toStdString();
    }
}

// With the keyboard alone: the list has the focus, Tab leads to "Start", "Abbrechen" and
// "Hilfe" in this order, Enter starts once a file passed the check, and the window says which
// procedure "Start" runs.
TEST_F(Transfer, KeyboardPathThroughTheWindow)
{
    TPrgTransfer window(&host->owner, *host, TPrgTransfer::Purpose::Transfer);
    window.show();
    QApplication::setActiveWindow(&window);
    EXPECT_EQ(window.focusWidget(), window.ListBox1);
    QList<QWidget*> order;
    // The focus chain is a ring, so the walk stops when it is back at the list. The bit test also
    // accepts StrongFocus, which contains TabFocus, and drops widgets that Tab passes over;
    // whether a button is enabled is not asked.
    for (QWidget* w = window.ListBox1->nextInFocusChain(); w != window.ListBox1; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            order << w;
    // The memo comes last, after the three buttons, because its text can be reached with Tab too.
    const QList<QWidget*> expected{window.ButtonAccept, window.ButtonRelease, window.ButtonHelp,
                                   window.Memo1};
    EXPECT_EQ(order, expected);
    EXPECT_TRUE(window.ButtonAccept->isDefault());
    for (QPushButton* button : {window.ButtonAccept, window.ButtonRelease, window.ButtonHelp})
        EXPECT_FALSE(QKeySequence::mnemonic(button->text()).isEmpty()) << button->text().toStdString();

    QTest::keyClick(window.ListBox1, Qt::Key_Return);
    EXPECT_FALSE(window.GetExecute()) << "nothing chosen yet: Enter starts nothing";
    // The fixture's neu.dsp is the sole row. Moving onto it runs the file check, and that check is
    // what enables "Start" and lets the second Enter work where the first one did nothing.
    QTest::keyClick(window.ListBox1, Qt::Key_Down);
    EXPECT_TRUE(window.ButtonAccept->isEnabled());
    EXPECT_TRUE(window.ListBox1->currentItem()->isSelected()) << "the checked row is the highlighted one";
    QTest::keyClick(window.ListBox1, Qt::Key_Return);
    EXPECT_TRUE(window.GetExecute());

    EXPECT_TRUE(window.PurposeText->text().startsWith(QStringLiteral("Programmübertragung")));
    TPrgTransfer primary(&host->owner, *host, TPrgTransfer::Purpose::PrimaryInit);
    EXPECT_TRUE(primary.PurposeText->text().startsWith(QStringLiteral("Primärinitialisierung")));
}

// A name too long for its row does not push the date out: the date of a long name's row
// looks exactly as that of a short name's row with the same date, whole at the right edge.
TEST_F(Transfer, LongNamesKeepTheDateWhole)
{
    // Both names get the same time so that their date areas can be compared pixel by pixel;
    // neu.dsp keeps its own time and is left out of the comparison.
    const QDateTime stamp(QDate(2026, 12, 15), QTime(13, 2, 32));
    for (const char* name : {"a.dsp", "QX2_Kundenversion_lang_V24.dsp"}) {
        // One byte of content is enough here, because the list shows files without checking their
        // format first. The file must be open for setFileTime to work.
        QFile file(Write(QString::fromLatin1(name), QByteArray("x")));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    TPrgTransfer window(&host->owner, *host);
    window.show();
    QListWidget* list = window.ListBox1;
    ASSERT_EQ(list->count(), 3);
    const QImage picture = list->viewport()->grab().toImage();
    // The width of the date text in the list's font plus 8 pixels, measured from the right edge of
    // the viewport; a date pushed out or shortened changes the picture inside this strip.
    const int stampWidth =
        QFontMetrics(list->font()).horizontalAdvance(QStringLiteral("15.12.2026 13:02:32")) + 8;
    auto dateOf = [&](int row) {
        const QRect rect = list->visualItemRect(list->item(row));
        return picture.copy(
            QRect(list->viewport()->width() - stampWidth, rect.top(), stampWidth, rect.height()));
    };
    // Rows: a.dsp, neu.dsp, QX2_Kundenversion_lang_V24.dsp.
    EXPECT_EQ(list->item(2)->text().size(), 49) << "the row's text itself is the name and the date";
    EXPECT_EQ(dateOf(2), dateOf(0));
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << "nothing to scroll to";
}

TEST_F(Transfer, AbbrechenOrClosingRunsNothing)
{
    // No box answers are queued in this test: the first command ends through the window's own
    // button, the second by a plain Rejected result, and neither may ask anything.
    Pick(QStringLiteral("neu.dsp"), false);
    service.Programmbertragen1Click();
    script.AnswerDialog([](QDialog&) { return int(QDialog::Rejected); });
    service.PrimaryBoot1Click();
    EXPECT_TRUE(port.Device().AcceptedFrames().empty());
    EXPECT_TRUE(port.Device().BootBytes().empty());
    EXPECT_TRUE(script.Messages().empty());
    // Two commands ran, each stopping the poll and starting it again even though nothing was
    // transferred.
    EXPECT_EQ(timer.on, 2);
    EXPECT_EQ(timer.off, 2);
}

TEST_F(Transfer, StartStaysDisabledForAFileOfWrongFormat)
{
    Write(QStringLiteral("kaputt.dsp"), QByteArray(1024, 'x'));
    // The helper does click "Start", but the button is disabled for this file, so the window's
    // result stays Rejected and the command ends as if cancelled.
    Pick(QStringLiteral("kaputt.dsp"));
    service.Programmbertragen1Click();
    EXPECT_TRUE(script.Messages().empty()) << "the window tells, no box";
    EXPECT_TRUE(port.Device().AcceptedFrames().empty()) << "nothing is sent for a refused file";
}

// The first key in a list where nothing is chosen yet goes where it says.
TEST_F(Transfer, TheFirstKeyInTheListGoesWhereItSays)
{
    // The numbers are padded to two digits so that sorting by name gives their numeric order:
    // p00.dsp is row 1 and p29.dsp is row 30. The contents are all sound, so "Start" must be
    // enabled on whichever row a key reaches.
    for (int i = 0; i < 30; ++i)
        Write(QStringLiteral("p%1.dsp").arg(i, 2, 10, QLatin1Char('0')), file.Bytes());
    // Rows: neu.dsp, p00.dsp ... p29.dsp.
    const struct {
        Qt::Key key;
        int row; // -1: the last row shown whole
    } cases[] = {
        {Qt::Key_Down, 0}, {Qt::Key_Home, 0}, {Qt::Key_PageUp, 0},
        {Qt::Key_End, 30}, {Qt::Key_Up, 30},  {Qt::Key_PageDown, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        // A new window for each key, since the rule under test concerns a list in which nothing is
        // chosen yet.
        TPrgTransfer window(&host->owner, *host);
        window.show();
        QListWidget* list = window.ListBox1;
        ASSERT_EQ(list->count(), 31);
        QTest::keyClick(list, c.key);
        const int row = list->currentRow();
        if (c.row >= 0) {
            EXPECT_EQ(row, c.row);
        } else {
            // A page down from the top: inside the first page, the row after it cut off.
            const QRect shown = list->viewport()->rect();
            // Tells a move by a page from a move by one row; the exact row depends on the font and
            // the window's height, so it is bounded and not fixed.
            EXPECT_GT(row, 5);
            EXPECT_TRUE(shown.contains(list->visualItemRect(list->item(row))));
            EXPECT_FALSE(shown.contains(list->visualItemRect(list->item(row + 1))));
        }
        EXPECT_TRUE(list->currentItem()->isSelected());
        EXPECT_TRUE(window.ButtonAccept->isEnabled()) << "the row reached is checked";
    }
}

// Arrow keys through broken and sound files: each broken one is told in the memo, with its
// path as it is on disk and the reason, without a box; the memo never shows the header of
// another row than the highlighted one, and "Start" follows.
TEST_F(Transfer, BrowsingPastBrokenFilesTellsInTheWindowWithoutABox)
{
    DspFile wrongSum;
    wrongSum.code = DspFile::Code(kWords, 9);
    // Off by one from the true sum and otherwise sound, so the checksum is the one reason to
    // refuse the file. The cast brings the int result back to 16 bits; a sum of 65535 would become
    // 0, which is still wrong.
    wrongSum.sum = static_cast<std::uint16_t>(wrongSum.TrueSum() + 1);
    Write(QStringLiteral("A_Summe.dsp"), wrongSum.Bytes());
    // The extension in capitals checks that such files are listed too, and the mixed case of the
    // names that sorting ignores case, as "A", "n", "z" shows.
    Write(QStringLiteral("z_leer.DSP"), QByteArray());
    // Rows: A_Summe.dsp, neu.dsp, z_leer.DSP.
    TPrgTransfer window(&host->owner, *host);
    window.show();
    QListWidget* list = window.ListBox1;
    ASSERT_EQ(list->count(), 3);
    auto memo = [&window] { return window.Memo1->toPlainText(); };
    const QString folder = DspFolder() + QLatin1Char('/');

    // The keys walk over rows 0, 1, 2, 1, 0, so the sound file is reached from a broken one in
    // both directions and the memo and button have to change at each step.
    const struct {
        Qt::Key key;
        QString memo; // whole text, or the header's first line
        bool start;
    } steps[] = {
        {Qt::Key_Down,
         QStringLiteral("Das Programm \"") + folder +
             QStringLiteral("A_Summe.dsp\" hat ein falsches Datenformat\nGrund: Prüfsumme stimmt nicht"),
         false},
        {Qt::Key_Down, QStringLiteral("Programmbeschreibung: "), true},
        {Qt::Key_Down,
         QStringLiteral("Das Programm \"") + folder +
             QStringLiteral("z_leer.DSP\" hat ein falsches Datenformat\nGrund: zu kurz für den Kopf"),
         false},
        {Qt::Key_Up, QStringLiteral("Programmbeschreibung: "), true},
        {Qt::Key_Up,
         QStringLiteral("Das Programm \"") + folder +
             QStringLiteral("A_Summe.dsp\" hat ein falsches Datenformat\nGrund: Prüfsumme stimmt nicht"),
         false},
    };
    for (const auto& step : steps) {
        QTest::keyClick(list, step.key);
        SCOPED_TRACE(list->currentRow());
        // For a sound file the first line is compared, as the rest of the header depends on its
        // contents; for a refused one the whole text must match.
        if (step.start)
            EXPECT_EQ(memo().section(QLatin1Char('\n'), 0, 0), step.memo);
        else
            EXPECT_EQ(memo(), step.memo);
        EXPECT_EQ(window.ButtonAccept->isEnabled(), step.start);
    }
    EXPECT_TRUE(script.Messages().empty()) << script.Texts().join(" | ").toStdString();
    EXPECT_EQ(script.Beeps(), 0);
}

TEST_F(Transfer, EscapeEndsAfterTheCurrentWordWithoutQuestion)
{
    // The link is asked when the command starts and once before the first word (an older
    // press does not count), then after every word: the fifth question comes after word 3.
    escape.pressAt = 5;
    Pick(QStringLiteral("neu.dsp"));
    Answer({ModalResult::OK});
    service.Programmbertragen1Click();
    EXPECT_EQ(script.Texts(), QStringList{kAborted});
    EXPECT_EQ(script.Messages().at(0).request.type, qx::MsgType::Information);
    // Words 1 to 3 were sent, 2 bytes each, so the last text shows 6 of 42.
    EXPECT_EQ(LastWordText(), QStringLiteral("[6][42] <0>"));
    EXPECT_EQ(port.Device().FlashProgram(), factory);
    ExpectCleanEnd();
}

TEST_F(Transfer, LostWordRepeatsTheWholeTransferFromTheFirstWord)
{
    // All ten attempts of the first word go unanswered.
    port.Device().DropNextFrames(10);
    Pick(QStringLiteral("neu.dsp"));
    Answer({ModalResult::Yes, ModalResult::Yes, ModalResult::OK, ModalResult::OK});
    service.Programmbertragen1Click();
    // The ten lost frames are used up by the first word, so after Yes the second run meets no
    // fault. The lost word left no status text behind, which is why the first one shown is still
    // "[2][42] <0>".
    EXPECT_EQ(script.Texts(), (QStringList{QStringLiteral("Übertragungsfehler - wiederholen ? "), kAskFlash,
                                           kFlashed, kNewVersion}));
    EXPECT_EQ(FirstWordText(), QStringLiteral("[2][42] <0>"));
    EXPECT_EQ(port.Device().FlashProgram(), file.code);
    ExpectCleanEnd();
}

TEST_F(Transfer, DeclinedRepeatAfterALinkFailureEndsIt)
{
    port.Device().DropNextFrames(10);
    Pick(QStringLiteral("neu.dsp"));
    Answer({ModalResult::No});
    service.Programmbertragen1Click();
    EXPECT_EQ(script.Texts(), QStringList{QStringLiteral("Übertragungsfehler - wiederholen ? ")});
    EXPECT_EQ(port.Device().FlashProgram(), factory);
    ExpectCleanEnd();
}

TEST_F(Transfer, DamagedAndMissingAnswersMidTransferAreRepeatedAndCounted)
{
    // Fires after the fifth word, so the two damaged answers hit the sixth, and its text "[12][42]
    // <2>" carries the count.
    onStatus[QStringLiteral("[10][42] <0>")] = [this] { port.Device().DamageNextAnswers(2); };
    // The key has to contain <2>, because the count from the earlier fault stays for the rest of
    // the run; with <0> it would not match. Three lost frames are within the attempts a word gets,
    // so no question comes up.
    onStatus[QStringLiteral("[20][42] <2>")] = [this] { port.Device().DropNextFrames(3); };
    Pick(QStringLiteral("neu.dsp"));
    Answer({ModalResult::Yes, ModalResult::OK, ModalResult::OK});
    service.Programmbertragen1Click();
    EXPECT_TRUE(WordTexts().contains(QStringLiteral("[12][42] <2>")));
    EXPECT_EQ(LastWordText(), QStringLiteral("[42][42] <2>")) << "missing answers are not counted";
    EXPECT_EQ(script.Texts(), (QStringList{kAskFlash, kFlashed, kNewVersion}));
    EXPECT_EQ(port.Device().FlashProgram(), file.code);
}

TEST_F(Transfer, RefusedComparisonAsksToRepeatAndTheRepeatSucceeds)
{
    port.Device().RefuseNextCompare();
    Pick(QStringLiteral("neu.dsp"));
    Answer({ModalResult::Yes, ModalResult::Yes, ModalResult::OK, ModalResult::OK});
    service.Programmbertragen1Click();
    EXPECT_EQ(script.Texts(), (QStringList{kVerify, kAskFlash, kFlashed, kNewVersion}));
    // The first word was shown twice: a repeat after a failed comparison starts again at word one,
    // unlike a repeated flash write, which sends no words again.
    EXPECT_EQ(WordTexts().count(QStringLiteral("[2][42] <0>")), 2);
    EXPECT_EQ(port.Device().FlashProgram(), file.code);
    ExpectCleanEnd();
}

TEST_F(Transfer, UnansweredComparisonIsAFaultyTransfer)
{
    // Hung on the last word's text, so the lost frames are those of the comparison. It gives up
    // after three, a loss that a data word survives.
    onStatus[QStringLiteral("[42][42] <0>")] = [this] { port.Device().DropNextFrames(3); };
    Pick(QStringLiteral("neu.dsp"));
    // OK closes the notice about the faulty transfer, No declines the question that follows it.
    Answer({ModalResult::OK, ModalResult::No});
    service.Programmbertragen1Click();
    EXPECT_EQ(script.Texts(),
              (QStringList{QStringLiteral("Datenübertragung fehlerhaft -> eventuell nochmals versuchen"),
                           kVerify}));
    EXPECT_TRUE(script.Messages().at(0).afterBeep);
    EXPECT_EQ(port.Device().FlashProgram(), factory);
    ExpectCleanEnd();
}

// Status bits 11 are neither "equal" nor "differs": the device itself found the transfer faulty.
TEST_F(Transfer, ComparisonAnsweredWithStatusElevenIsAFaultyTransfer)
{
    port.Device().FaultNextCompare();
    Pick(QStringLiteral("neu.dsp"));
    Answer({ModalResult::OK, ModalResult::No});
    service.Programmbertragen1Click();
    EXPECT_EQ(script.Texts(),
              (QStringList{QStringLiteral("Datenübertragung fehlerhaft -> eventuell nochmals versuchen"),
                           kVerify}));
    EXPECT_EQ(port.Device().FlashProgram(), factory);
}

TEST_F(Transfer, EndWordOtherThanZeroIsSentButFailsTheComparison)
{
    // The code stays the same and so does the length, so 42 bytes are sent as usual. The window
    // accepts the file, and the fault shows when the device compares.
    file.endWord = 0x0101;
    Write(QStringLiteral("neu.dsp"), file.Bytes());
    Pick(QStringLiteral("neu.dsp"));
    Answer({ModalResult::No});
    service.Programmbertragen1Click();
    EXPECT_EQ(LastWordText(), QStringLiteral("[42][42] <0>"));
    EXPECT_EQ(script.Texts(), QStringList{kVerify});
    EXPECT_EQ(port.Device().FlashProgram(), factory);
}

TEST_F(Transfer, DecliningTheFlashQuestionAborts)
{
    Pick(QStringLiteral("neu.dsp"));
    // No to the flash question is followed by a notice, which needs its own OK; declining to
    // repeat after a failed comparison has none.
    Answer({ModalResult::No, ModalResult::OK});
    service.Programmbertragen1Click();
    EXPECT_EQ(script.Texts(), (QStringList{kAskFlash, kAborted}));
    EXPECT_EQ(port.Device().FlashProgram(), factory);
    ExpectCleanEnd();
}

TEST_F(Transfer, UnansweredFlashWriteIsRepeatedWithoutSendingTheWordsAgain)
{
    onStatus[QStringLiteral("Flash beschreiben..")] = [this] {
        // The text is shown again for the repeated write, and the action with it. The text is
        // already recorded when the action runs, so a count of 1 means the first write and the
        // second one gets through.
        if (status.messages.count(QStringLiteral("Flash beschreiben..")) == 1)
            port.Device().DropNextFrames(4);
    };
    Pick(QStringLiteral("neu.dsp"));
    Answer({ModalResult::Yes, ModalResult::Yes, ModalResult::OK, ModalResult::OK});
    service.Programmbertragen1Click();
    EXPECT_EQ(
        script.Texts(),
        (QStringList{kAskFlash, QStringLiteral("Flashprogrammierung fehlgeschlagen -> nochmals versuchen"),
                     kFlashed, kNewVersion}));
    // 21 texts for one pass over the words; sending them again would give 42.
    EXPECT_EQ(WordTexts().size(), 21) << "the words went out once";
    EXPECT_EQ(port.Device().FlashProgram(), file.code);
}

TEST_F(Transfer, ShortFlashWriteEndsWithoutRestart)
{
    // One word less is 19 of 20 words, hence "38 von 40 Bytes". The device is not restarted with
    // an incomplete program.
    port.Device().ShortenNextFlashWrite(1);
    Pick(QStringLiteral("neu.dsp"));
    Answer({ModalResult::Yes, ModalResult::OK});
    service.Programmbertragen1Click();
    EXPECT_EQ(script.Texts(),
              (QStringList{
                  kAskFlash,
                  QStringLiteral("Nur 38 von 40 Bytes übertragen -> Primärinitialisierung erforderlich")}));
    EXPECT_FALSE(status.messages.contains(QStringLiteral("Neustart..")));
    ExpectCleanEnd();
}

// The flash was written, but the device stays silent after its restart: the user learns that
// it did not come back and what to do.
TEST_F(Transfer, NoDeviceAfterTheRestartIsTold)
{
    port.Device().SetRestartFault(sim::Quietrix::RestartFault::Dead);
    Pick(QStringLiteral("neu.dsp"));
    Answer({ModalResult::Yes, ModalResult::OK, ModalResult::OK});
    service.Programmbertragen1Click();
    ASSERT_EQ(script.Texts(),
              (QStringList{kAskFlash, kFlashed,
                           "Das Gerät meldet sich nach dem Neustart nicht mehr -> Gerät Aus- Einschalten; "
                           "bleibt es stumm, Primärinitialisierung durchführen"}));
    EXPECT_EQ(script.Messages()[2].request.type, qx::MsgType::Error);
    // The closing text is shown after a failed restart too. The status line is empty in the end,
    // yet "Fertig" is the last entry, so clearing the line is not recorded as a message.
    EXPECT_EQ(status.messages.value(status.messages.size() - 1), QStringLiteral("Fertig"));
    EXPECT_TRUE(host->programVersion.isEmpty());
    ExpectCleanEnd();
}

// How a device numbers its programs is its own matter: whatever version it reports after the
// restart (or after the boot upload) is shown as the new one, and the primary initialisation
// goes on to write the flash. Each case sends a program of its own, whose first word's low
// byte is never the number the device reports.
TEST_F(Transfer, AnyVersionTheDeviceReportsIsTheNewProgramsVersion)
{
    using Numbering = sim::Quietrix::ProgramNumbering;
    using Fault = sim::Quietrix::RestartFault;
    struct Case {
        const char* name;
        bool primary;
        Numbering numbering;
        std::uint8_t number;
        Fault fault;
        QString version;
    };
    // The first case writes the new program but the old one keeps running, so its version 23 is
    // what must be shown. The counter case gives 201 after the restart from a start value of 200,
    // while the primary initialisation shows its start value, 77, as it is.
    const Case cases[] = {
        {"restart answered, old program runs on", false, Numbering::FirstWord, 0, Fault::Refused, "23"},
        {"fixed number", false, Numbering::Fixed, 4, Fault::None, "4"},
        {"counter", false, Numbering::Counter, 200, Fault::None, "201"},
        {"primary, fixed number", true, Numbering::Fixed, 4, Fault::None, "4"},
        {"primary, counter", true, Numbering::Counter, 77, Fault::None, "77"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DspFile program;
        // Gives 100 to 104 for the five cases, none of which equals a reported number (23, 4, 201,
        // 4, 77), so a version taken from the file and not from the device would fail.
        program.code = DspFile::Code(kWords, static_cast<std::uint8_t>(100 + n));
        const QString name = QStringLiteral("fall%1.dsp").arg(n++);
        Write(name, program.Bytes());
        port.Device().SetProgramNumbering(c.numbering, c.number);
        // Set for each case, also to None, because the device is shared by all of them and the
        // fault of the first must not reach the second.
        port.Device().SetRestartFault(c.fault);
        script.ClearRecords();
        // Emptied so that the check at the end sees a version set by this run and not one left
        // over from the case before.
        host->programVersion.clear();
        const QString versionText =
            QStringLiteral("Neue Software Version ") + c.version + QStringLiteral(" aktiv");
        Pick(name);
        if (c.primary) {
            Answer({ModalResult::OK, ModalResult::OK});
            service.PrimaryBoot1Click();
            // The boxes come in the reverse order of a transfer: the uploaded program already runs
            // and reports its version before it is written to flash, and no question is asked
            // first.
            EXPECT_EQ(script.Texts(), (QStringList{versionText, kFlashed}));
        } else {
            Answer({ModalResult::Yes, ModalResult::OK, ModalResult::OK});
            service.Programmbertragen1Click();
            EXPECT_EQ(script.Texts(), (QStringList{kAskFlash, kFlashed, versionText}));
        }
        for (const auto& message : script.Messages())
            EXPECT_EQ(message.request.type, qx::MsgType::Information) << message.request.text.toStdString();
        EXPECT_EQ(script.Beeps(), 0);
        EXPECT_EQ(host->programVersion, c.version);
        EXPECT_EQ(port.Device().FlashProgram(), program.code);
        EXPECT_EQ(script.Unscripted(), 0);
    }
}

TEST_F(Transfer, SilentDeviceAfterTheRestartFailsTheRestart)
{
    // Unlike the Dead fault above, which is reported as a device that did not come back, this one
    // is told as a failed restart.
    port.Device().SetRestartFault(sim::Quietrix::RestartFault::Silent);
    Pick(QStringLiteral("neu.dsp"));
    Answer({ModalResult::Yes, ModalResult::OK, ModalResult::OK});
    service.Programmbertragen1Click();
    EXPECT_EQ(script.Texts(),
              (QStringList{kAskFlash, kFlashed,
                           QStringLiteral(
                               "Neustart fehlgeschlagen-> Gerät Aus- Einschalten -> ev. Reparatur nötig")}));
    ExpectCleanEnd();
}

TEST_F(Transfer, PrimaryInitUploadsRunsAndFlashesTheProgram)
{
    Pick(QStringLiteral("neu.dsp"));
    Answer({ModalResult::OK, ModalResult::OK});
    service.PrimaryBoot1Click();
    EXPECT_EQ(host->connectionCleared, 1);
    // 20 code words and the end word at 2 bytes each. The high byte goes first, as the version 9,
    // the low byte of the first word, is the second byte received.
    EXPECT_EQ(port.Device().BootBytes().size(), 42u) << "code words and end word";
    EXPECT_EQ(port.Device().BootBytes().at(0), 0x3C);
    EXPECT_EQ(port.Device().BootBytes()[1], 9);
    EXPECT_EQ(script.Texts(), (QStringList{kNewVersion, kFlashed}));
    EXPECT_EQ(status.messages,
              (QStringList{"Warten!...", "Programmversion einlesen...", "Flash beschreiben..."}));
    EXPECT_EQ(port.Device().FlashProgram(), file.code);
    ExpectCleanEnd();
}

TEST_F(Transfer, PrimaryInitResultCodes)
{
    port.Device().SetNoVoltage(true);
    Pick(QStringLiteral("neu.dsp"));
    Answer({ModalResult::OK});
    service.PrimaryBoot1Click();
    EXPECT_EQ(script.Texts(), QStringList{QStringLiteral("Betriebsspannung fehlt!")});

    // The voltage is restored before the device is detached, so the second run has one cause for
    // its failure and the timeout text cannot be hidden by the first.
    port.Device().SetNoVoltage(false);
    port.SetAttached(false);
    script.ClearRecords();
    Pick(QStringLiteral("neu.dsp"));
    Answer({ModalResult::OK});
    service.PrimaryBoot1Click();
    EXPECT_EQ(script.Texts(), QStringList{QStringLiteral("Keine Reaktion - Timeout")});

    script.ClearRecords();
    TPrgTransfer window(&host->owner, *host);
    Answer({ModalResult::OK});
    // The result is handed to the window directly, without showing it or running an upload, to
    // reach the branch for a number that has no text of its own.
    window.PrimaryInitResult(17);
    EXPECT_EQ(script.Texts(), QStringList{QStringLiteral("unbekannter Fehler: 17")});
    EXPECT_EQ(script.Messages().at(0).request.type, qx::MsgType::Error);
}

TEST_F(Transfer, PrimaryInitWithoutDeviceAfterTheUploadWritesNoFlash)
{
    port.Device().SetRestartFault(sim::Quietrix::RestartFault::None);
    // The device disappears after the upload, at the moment its version is to be read. With no
    // version answered the flash must not be written, so the factory program has to remain.
    onStatus[QStringLiteral("Programmversion einlesen...")] = [this] { port.SetAttached(false); };
    Pick(QStringLiteral("neu.dsp"));
    Answer({ModalResult::OK});
    service.PrimaryBoot1Click();
    EXPECT_EQ(script.Texts(), QStringList{QStringLiteral("Abbruch-> keine Flashprogrammierung")});
    EXPECT_EQ(port.Device().FlashProgram(), factory);
}

} // namespace
} // namespace qxtest
