/*
 * Checks the program in English: the captions of the main window, its dialogs and popups, the help
 * pages, and the choice of language from environment variables. The fixture sets the environment
 * and installs the translation before it builds the window, and removes both afterwards. For a
 * dialog, a test first queues a callback with the script and then triggers the action that opens
 * it; the callback copies the captions into locals, which are compared once the dialog has gone.
 * The last test needs no window and hands made-up environments to the language choice.
 */
#include "SimPort.h"

#include "params/DisplayUnit.h"
#include "params/EingangsbereichUnit.h"
#include "params/EingangspegelUnit.h"
#include "params/Globals.h"
#include "platform/HelpViewer.h"
#include "platform/HelpWindow.h"
#include "platform/MessageScript.h"
#include "platform/Translation.h"
#include "service/PrgTransferUnit.h"
#include "sets/EingabeUnit.h"
#include "sets/MaskEditUnit.h"
#include "sets/TreeUnit.h"
#include "sets/TreeViewUnit.h"
#include "shell/ComboBoxUnit.h"
#include "shell/MainUnit.h"
#include "shell/SchnittstelleUnit.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTranslator>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace qxtest {
namespace {

// The program's translation as a service partner abroad gets it: QXTOOL_LANG wins over a
// German locale.
class English : public ::testing::Test {
protected:
    // The order matters: the environment decides the language, and the translation has to be in
    // place before the window is built, since a caption fetched earlier would stay German.
    English()
    {
        qputenv("APPDATA", dir.path().toUtf8());
        qputenv("LANG", "de_DE.UTF-8");
        qputenv("QXTOOL_LANG", "en");
        installed = qx::InstallProgramTranslation(*QCoreApplication::instance());
        window = std::make_unique<TMainForm>(
            TMainForm::Environment{&port, &port.Clock(), nullptr, dir.filePath("Qxsetup.Ini")});
    }
    ~English() override
    {
        // The window goes first, since removing a translator sends language change events to the
        // windows that still exist.
        window.reset();
        // findChildren() returns a list of its own, so a translator can be deleted while the loop
        // runs. Left installed, it would turn captions in later tests of this process English.
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        qunsetenv("QXTOOL_LANG");
        qunsetenv("LANG");
    }

    QTemporaryDir dir;
    SimPort port;
    qx::MessageScript script;
    bool installed = false;
    std::unique_ptr<TMainForm> window;
};

TEST_F(English, MainWindowBoxAndTransferWindowSpeakEnglish)
{
    ASSERT_TRUE(installed) << "qxtool_en.qm not found beside the test";
    EXPECT_EQ(qx::CurrentLanguage(), qx::Language::English);

    QStringList menus;
    for (QAction* action : window->menuBar()->actions())
        menus << action->text();
    EXPECT_EQ(menus, (QStringList{"&File", "&Select", "Se&rvice", "&Help"}));

    auto* lowPass = window->findChild<QGroupBox*>(QStringLiteral("TiefPass"));
    ASSERT_NE(lowPass, nullptr);
    EXPECT_EQ(lowPass->title(), QStringLiteral("Low-pass"));
    auto* agc = window->findChild<QGroupBox*>(QStringLiteral("Agc"));
    ASSERT_NE(agc, nullptr);
    QStringList agcButtons;
    for (const QRadioButton* button : agc->findChildren<QRadioButton*>())
        agcButtons << button->text();
    EXPECT_EQ(agcButtons, (QStringList{"On", "Off"}));

    // A screen reader hears the English captions too.
    auto heard = [this](const char* objectName) {
        // A name that is not found gives an empty string, so the comparison fails with a message
        // and no null pointer is used.
        QWidget* widget = window->findChild<QWidget*>(QString::fromLatin1(objectName));
        return widget ? QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name) : QString();
    };
    EXPECT_EQ(heard("ReglerMikro1.Electret"), QStringLiteral("Mic1 Electret"));
    EXPECT_EQ(heard("ReglerMikro1.SchiebeRegler"), QStringLiteral("Mic1"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Eingangsbereich->Pegel->Display)->text(QAccessible::Name),
              QStringLiteral("Level(mV)"));

    QString transferTitle, startButton;
    QStringList description;
    script.AnswerDialog([&](QDialog& dialog) {
        auto& transfer = static_cast<TPrgTransfer&>(dialog);
        transferTitle = transfer.windowTitle();
        startButton = transfer.ButtonAccept->text();
        transfer.show();
        QTest::keyClick(transfer.ListBox1, Qt::Key_Home);
        description = transfer.Memo1->toPlainText().split(QLatin1Char('\n'));
        return 0;
    });
    QAction* transfer = nullptr;
    // Matching without the ampersand keeps the search independent of the underlined letter:
    // "&Program transfer" and "Program &transfer" would both be found.
    for (QAction* action : window->ServiceMenu()->actions())
        if (action->text().remove(QLatin1Char('&')) == QLatin1String("Program transfer"))
            transfer = action;
    ASSERT_NE(transfer, nullptr);
    transfer->trigger();
    EXPECT_EQ(transferTitle, QStringLiteral("Program transfer to the Quietrix"));
    EXPECT_EQ(startButton, QStringLiteral("&Start"));
    // Stops the test if lines are missing, because description[5] below would then be out of
    // range.
    ASSERT_EQ(description.size(), 14) << description.join('|').toStdString();
    EXPECT_EQ(description[0], QStringLiteral("Program description: "));
    EXPECT_TRUE(description[5].startsWith(QStringLiteral("Device ID       : ")))
        << description[5].toStdString();

    window->show();
    // Closing asks first; with No as the answer the close event is refused and close() returns
    // false.
    script.Answer(qx::ModalResult::No);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(script.Texts().value(0), QStringLiteral("Do you really want to quit the program?"));
}

TEST_F(English, PortDialogNamesThePortsInEnglish)
{
    ASSERT_TRUE(installed);
    QString title;
    QStringList ports;
    script.AnswerDialog([&](QDialog& dialog) {
        auto& portDialog = dynamic_cast<TSchnittstelle&>(dialog);
        title = portDialog.windowTitle();
        for (int i = 0; i < portDialog.ComboBoxPort->count(); ++i)
            ports << portDialog.ComboBoxPort->itemText(i);
        return 0;
    });
    QAction* portChoice = nullptr;
    for (QAction* action : window->menuBar()->actions().value(0)->menu()->actions())
        if (action->text().remove(QLatin1Char('&')) == QLatin1String("Parallel port LPTx"))
            portChoice = action;
    ASSERT_NE(portChoice, nullptr);
    portChoice->trigger();
    EXPECT_EQ(title, QStringLiteral("Set up the parallel port"));
    EXPECT_EQ(ports, (QStringList{"LPT1: 0378", "LPT2: 0278", "PC-Card: FED8 (W2000/XP)",
                                  "PC-Card: 1420 (W98/ME)", "PC-Card: own address"}));
}

// The underlined letters of a menu or dialog, each once.
QStringList Letters(const QStringList& captions)
{
    // Takes the character after the first ampersand in lower case, so "Se&rvice" gives "r" and
    // "&Help" gives "h". A caption without an ampersand, or with one at its very end, adds
    // nothing, so a list shorter than the captions tells that a letter is missing.
    QStringList letters;
    for (const QString& caption : captions)
        if (const qsizetype amp = caption.indexOf(QLatin1Char('&')); amp >= 0 && amp + 1 < caption.size())
            letters << caption.mid(amp + 1, 1).toLower();
    return letters;
}

QStringList Captions(const QList<QAction*>& actions)
{
    // A separator becomes "-", so it keeps its place in the comparisons and can be counted out
    // when the letters are checked.
    QStringList captions;
    for (const QAction* action : actions)
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return captions;
}

TEST_F(English, PopupsAndPortDialogHaveTheirOwnLetters)
{
    ASSERT_TRUE(installed);
    TTreeView1* tree = window->Tree().BaseTreeView;
    const QStringList root = Captions(tree->PopupMenu()->actions());
    EXPECT_EQ(root, (QStringList{"&Add a new entry", "-", "&Help", "&Cancel"}));

    // Return closes the input dialog by itself, so the callback passes on the result the dialog
    // has already set.
    script.AnswerDialog([](QDialog& dialog) {
        auto& input = dynamic_cast<TEingabe&>(dialog);
        QTest::keyClicks(input.EditFeld, QStringLiteral("Abc"));
        QTest::keyClick(input.EditFeld, Qt::Key_Return);
        return dialog.result();
    });
    tree->PopupMenu()->actions().first()->trigger();
    const auto entries = tree->findItems(QStringLiteral("Abc"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(entries.size(), 1);
    // The popup's entries depend on the current item: the root offered adding an entry, while the
    // new entry offers sending, reading, renaming and removing.
    tree->setCurrentItem(entries.first());
    const QStringList entry = Captions(tree->PopupMenu()->actions());
    EXPECT_EQ(entry, (QStringList{"Settings &to the Quietrix", "Settings &from the Quietrix", "Re&name entry",
                                  "&Remove entry", "-", "&Help", "&Cancel"}));

    QStringList portButtons;
    script.AnswerDialog([&portButtons](QDialog& dialog) {
        auto& ports = dynamic_cast<TSchnittstelle&>(dialog);
        for (const QPushButton* button : {ports.ButtonAccept, ports.ButtonAbbruch, ports.ButtonHelp})
            portButtons << button->text();
        return 0;
    });
    for (QAction* action : window->menuBar()->actions().value(0)->menu()->actions())
        if (action->text().remove(QLatin1Char('&')) == QLatin1String("Parallel port LPTx"))
            action->trigger();
    EXPECT_EQ(portButtons, (QStringList{"&Apply", "&Cancel", "&Help"}));

    // Two counts for each list: as many letters as captions without the separators, then as many
    // different letters as letters. The entry popup has 7 captions less 1 separator, which makes
    // 6, and the letters t, f, n, r, h and c.
    for (const QStringList& captions : {root, entry, portButtons}) {
        const QStringList letters = Letters(captions);
        EXPECT_EQ(letters.size(), captions.size() - captions.count(QStringLiteral("-")))
            << "every entry has a letter";
        EXPECT_EQ(QSet<QString>(letters.begin(), letters.end()).size(), letters.size())
            << letters.join(' ').toStdString();
    }
}

// F10 and F1 open the English pages, and a link followed from an English page stays English.
TEST_F(English, F10AndF1OpenTheEnglishHelp)
{
    ASSERT_TRUE(installed);
    const auto help = qx::InstallHelpViewer(QStringLiteral(QX_HELP_SOURCE_DIR));
    window->show();
    QApplication::setActiveWindow(window.get());
    // A window's shortcuts work while it is active, so the test waits for that before it presses
    // F10.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    QTest::keyClick(window.get(), Qt::Key_F10);
    ASSERT_NE(help->Window(), nullptr);
    QTextBrowser* browser = help->Window()->Browser();
    EXPECT_EQ(help->Window()->windowTitle(), QStringLiteral("Quietrix Setup 2010 – Help"));
    EXPECT_EQ(browser->documentTitle(), QStringLiteral("Contents"));
    // The relative address is resolved against the page now shown, and the title "High-pass" tells
    // that the link stayed among the English pages although the file name is German.
    browser->setSource(QUrl(QStringLiteral("hochpass.html")));
    EXPECT_EQ(browser->documentTitle(), QStringLiteral("High-pass"));

    // The help window may have become the active one, while F1 is meant for the tree in the main
    // window.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    TTreeView1* tree = window->Tree().BaseTreeView;
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_F1);
    EXPECT_EQ(browser->documentTitle(), QString::fromUtf8("The device entry \u201cQuietrix\u201d"));
    qx::CloseHelp();
}

TEST(Language, FollowsTheLocaleUnlessQxtoolLangSaysOtherwise)
{
    struct Case {
        QString qxtoolLang, lcAll, lcMessages, lang;
        qx::Language expected;
    };
    // The rows fix an order of precedence: QXTOOL_LANG, then LC_ALL, then LC_MESSAGES, then LANG.
    // With LC_ALL de_DE and the other two en_US the result is German; without LC_ALL, an English
    // LC_MESSAGES beats a German LANG. A language that is neither German nor English gives German,
    // as does an empty environment. "EN" counts like "en", and the unknown "xx" is passed over in
    // favour of LANG.
    const Case cases[] = {
        {"", "", "", "en_GB.UTF-8", qx::Language::English},
        {"", "", "", "en", qx::Language::English},
        {"", "", "", "de_AT.UTF-8", qx::Language::German},
        {"", "", "", "fr_FR.UTF-8", qx::Language::German},
        {"", "", "", "", qx::Language::German},
        {"", "", "en_US.UTF-8", "de_DE.UTF-8", qx::Language::English},
        {"", "de_DE.UTF-8", "en_US.UTF-8", "en_US.UTF-8", qx::Language::German},
        {"de", "", "", "en_US.UTF-8", qx::Language::German},
        {"en", "", "", "fr_FR.UTF-8", qx::Language::English},
        {"EN", "", "", "", qx::Language::English},
        {"xx", "", "", "en_US.UTF-8", qx::Language::English},
    };
    for (const Case& c : cases) {
        // Starts empty, so the variables of the machine running the test have no say. An empty
        // cell leaves its variable unset, which is not the same as set to nothing.
        QProcessEnvironment environment;
        const std::pair<const char*, QString> values[] = {{"QXTOOL_LANG", c.qxtoolLang},
                                                          {"LC_ALL", c.lcAll},
                                                          {"LC_MESSAGES", c.lcMessages},
                                                          {"LANG", c.lang}};
        for (const auto& [name, value] : values)
            if (!value.isEmpty())
                environment.insert(QString::fromLatin1(name), value);
        EXPECT_EQ(qx::LanguageFor(environment), c.expected)
            << c.qxtoolLang.toStdString() << '|' << c.lcAll.toStdString() << '|' << c.lcMessages.toStdString()
            << '|' << c.lang.toStdString();
    }
}

} // namespace
} // namespace qxtest
