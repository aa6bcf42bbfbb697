#include "SimPort.h"

#include "platform/MessageScript.h"
#include "platform/Translation.h"
#include "service/PrgTransferUnit.h"
#include "shell/ComboBoxUnit.h"
#include "shell/MainUnit.h"
#include "shell/SchnittstelleUnit.h"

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
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

namespace qxtest {
namespace {

// The program's translation as a service partner abroad gets it: QXTOOL_LANG wins over a
// German locale.
class English : public ::testing::Test {
protected:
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
        window.reset();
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
    for (QAction* action : window->ServiceMenu()->actions())
        if (action->text().remove(QLatin1Char('&')) == QLatin1String("Program transfer"))
            transfer = action;
    ASSERT_NE(transfer, nullptr);
    transfer->trigger();
    EXPECT_EQ(transferTitle, QStringLiteral("Program transfer to the Quietrix"));
    EXPECT_EQ(startButton, QStringLiteral("&Start"));
    ASSERT_EQ(description.size(), 14) << description.join('|').toStdString();
    EXPECT_EQ(description[0], QStringLiteral("Program description: "));
    EXPECT_TRUE(description[5].startsWith(QStringLiteral("Device ID       : ")))
        << description[5].toStdString();

    window->show();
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

TEST(Language, FollowsTheLocaleUnlessQxtoolLangSaysOtherwise)
{
    struct Case {
        QString qxtoolLang, lcAll, lcMessages, lang;
        qx::Language expected;
    };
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
        QProcessEnvironment environment;
        const std::pair<const char*, QString> values[] = {
            {"QXTOOL_LANG", c.qxtoolLang}, {"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages}, {"LANG", c.lang}};
        for (const auto& [name, value] : values)
            if (!value.isEmpty())
                environment.insert(QString::fromLatin1(name), value);
        EXPECT_EQ(qx::LanguageFor(environment), c.expected)
            << c.qxtoolLang.toStdString() << '|' << c.lcAll.toStdString() << '|' << c.lcMessages.toStdString() << '|'
            << c.lang.toStdString();
    }
}

} // namespace
} // namespace qxtest
