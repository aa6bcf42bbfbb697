// The port dialog, shown for real and driven with mouse and keyboard.

#include "platform/HelpViewer.h"
#include "platform/MessageScript.h"
#include "sets/MaskEditUnit.h"
#include "settings/InitUnit.h"
#include "shell/ComboBoxUnit.h"
#include "shell/SchnittstelleUnit.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A person's pause between two keys, in milliseconds.
constexpr int kPause = 150;

const QString kInvalidAddress =
    QStringLiteral("Das Adressfeld muss eine korrekte Adresse enthalten!\r"
                   "Detaillierte Informationen erhalten Sie über die Hilfe-Taste.");

class PortDialog : public testing::Test {
protected:
    PortDialog() { settings = std::make_unique<TIni>(dir.filePath("Qxsetup.Ini")); }

    // Settings as if loaded from a file holding index and port.
    void Start(int index, int port)
    {
        settings->SetPortIndex(index);
        settings->SetPort(port);
    }

    // Opens the dialog as the main window does, lets the user act on the shown dialog and
    // gives what Execute gives.
    bool Execute(const std::function<void(TSchnittstelle&)>& user)
    {
        TSchnittstelle dialog(nullptr, *settings);
        dialog.SetTitle("Parallelschnittstelle einstellen");
        script.AnswerDialog([&user](QDialog& shown) {
            auto& ports = dynamic_cast<TSchnittstelle&>(shown);
            ports.show();
            QApplication::setActiveWindow(&ports);
            if (!QTest::qWaitForWindowActive(&ports))
                ADD_FAILURE() << "dialog not active";
            user(ports);
            return shown.result();
        });
        return dialog.GetExecute();
    }

    static void Choose(TSchnittstelle& dialog, int index) { dialog.ComboBoxPort->setCurrentIndex(index); }
    // Typed characters as the keyboard delivers them, umlauts included.
    static void Type(TSchnittstelle& dialog, const QString& text)
    {
        dialog.EditFeld->setFocus();
        dialog.EditFeld->selectAll();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(dialog.EditFeld, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(dialog.EditFeld, &release);
        }
    }
    static void Accept(TSchnittstelle& dialog) { QTest::mouseClick(dialog.ButtonAccept, Qt::LeftButton); }

    QByteArray FileText() const
    {
        QFile file(settings->FilePath());
        return file.open(QFile::ReadOnly) ? file.readAll() : QByteArray("(keine Datei)");
    }

    QTemporaryDir dir;
    int files = 0;
    std::unique_ptr<TIni> settings;
    qx::MessageScript script;
};

TEST_F(PortDialog, IsBuiltAsLaidOut)
{
    TSchnittstelle dialog(nullptr, *settings);
    dialog.SetTitle("Parallelschnittstelle einstellen");
    EXPECT_EQ(dialog.windowTitle(), "Parallelschnittstelle einstellen");
    EXPECT_EQ(dialog.height(), 100);
    EXPECT_GE(dialog.width(), 300) << "wider only to show the whole title";
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(dialog.EditFeld->geometry(), QRect(10, 10, 40, 30));
    EXPECT_EQ(dialog.EditFeld->GetEditMask(), "aaaa");
    EXPECT_EQ(dialog.ComboBoxPort->geometry(), QRect(60, 10, 230, 30));
    EXPECT_FALSE(dialog.ComboBoxPort->isEditable());
    const QStringList names = {"LPT1: 0378", "LPT2: 0278", "PC-Card: FED8 (W2000/XP)",
                               "PC-Card: 1420 (W98/ME)", "PC-Card: individuelle Adresse"};
    ASSERT_EQ(dialog.ComboBoxPort->count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(dialog.ComboBoxPort->itemText(i), names[i]);

    const struct {
        QPushButton* button;
        const char* caption;
        QPoint place;
    } buttons[] = {
        {dialog.ButtonAccept, "&Übernehmen", {10, 40}},
        {dialog.ButtonAbbruch, "&Abbrechen", {90, 40}},
        {dialog.ButtonHelp, "&Hilfe", {170, 40}},
    };
    for (const auto& b : buttons) {
        EXPECT_EQ(b.button->text(), QString::fromUtf8(b.caption));
        EXPECT_EQ(b.button->pos(), b.place);
        // Nothing clipped: the caption fits its button.
        EXPECT_LT(QFontMetrics(b.button->font())
                      .horizontalAdvance(QString(b.button->text()).remove(QLatin1Char('&'))),
                  b.button->width() - 6)
            << b.caption;
        EXPECT_LE(b.button->geometry().bottom(), dialog.height());
    }
    // The longest port name fits the closed combo box.
    EXPECT_LT(QFontMetrics(dialog.ComboBoxPort->font()).horizontalAdvance(names[4]),
              dialog.ComboBoxPort->width() - 30);
}

TEST_F(PortDialog, OpensOnTheStoredChoiceAndAddress)
{
    const struct {
        int index;
        int port;
        int shownIndex;
        const char* field;
    } cases[] = {
        {0, 888, 0, "0378"},    {1, 888, 1, "0278"}, // a fixed port shows its own address, not the stored one
        {3, 0x1420, 3, "1420"}, {4, 760, 4, "02F8"}, // four upper-case digits
        {4, 60416, 4, "EC00"},  {4, 0x1D010, 4, "D010"}, // the low 16 bits the link uses
        {9, 0x2BC, 4, "02BC"}, // a hand-edited index beyond the table: the individual address
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        Start(c.index, c.port);
        TSchnittstelle dialog(nullptr, *settings);
        EXPECT_EQ(dialog.ComboBoxPort->currentIndex(), c.shownIndex);
        EXPECT_EQ(dialog.EditFeld->Text(), c.field);
    }
}

TEST_F(PortDialog, AFixedPortStoresItsOwnAddressWhateverTheFieldShows)
{
    EXPECT_TRUE(Execute([](TSchnittstelle& dialog) {
        Choose(dialog, 1);
        EXPECT_EQ(dialog.EditFeld->Text(), "0278");
        Type(dialog, "ec00");
        Accept(dialog);
    }));
    EXPECT_EQ(settings->GetPortIndex(), 1);
    EXPECT_EQ(settings->GetPort(), 632);
    EXPECT_EQ(FileText(), "[Interface]\nPort=632\nPortIndex=1\n");
    EXPECT_TRUE(script.Messages().empty());
}

TEST_F(PortDialog, TheIndividualAddressStartsEmptyAndMustBeFilled)
{
    EXPECT_TRUE(Execute([this](TSchnittstelle& dialog) {
        Choose(dialog, 4);
        EXPECT_EQ(dialog.EditFeld->Text(), "    ");
        EXPECT_TRUE(dialog.EditFeld->hasFocus());

        Accept(dialog);
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
        ASSERT_EQ(script.Messages().size(), 1u);
        const auto& message = script.Messages()[0];
        EXPECT_EQ(message.request.text, kInvalidAddress);
        EXPECT_EQ(message.request.type, qx::MsgType::Error);
        EXPECT_EQ(message.request.buttons, qx::Btn::OK | qx::Btn::Help);
        EXPECT_EQ(message.request.helpContext, 102);
        EXPECT_TRUE(message.afterBeep);
        EXPECT_TRUE(dialog.EditFeld->hasFocus());
        EXPECT_EQ(FileText(), "(keine Datei)");

        // Enter in the field accepts as well.
        QTest::keyClicks(dialog.EditFeld, "ec00");
        QTest::keyClick(dialog.EditFeld, Qt::Key_Return);
    }));
    EXPECT_EQ(settings->GetPortIndex(), 4);
    EXPECT_EQ(settings->GetPort(), 60416);
    EXPECT_EQ(FileText(), "[Interface]\nPort=60416\nPortIndex=4\n");
}

// Whatever is typed gives either the message or a stored address; the file is written only
// on acceptance.
TEST_F(PortDialog, TypedAddresses)
{
    const struct {
        const char* typed;
        const char* field; // what the mask let through
        int stored;        // -1: refused
    } cases[] = {
        {"ec00", "ec00", 60416},
        {"EC00", "EC00", 60416},
        {"ffff", "ffff", 65535},
        {"2f8", "2f8 ", -1}, // three digits leave a blank
        {"0", "0   ", -1},
        {"12 4", "124 ", -1}, // a blank is no letter or digit: the mask refuses it
        {"g123", "g123", -1},
        {"\xc3\xa4"
         "123",
         "\xc3\xa4"
         "123",
         -1},                      // an umlaut passes the mask, not the check
        {"12345", "1234", 0x1234}, // a fifth character has no place
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A file of its own per case: QSettings caches files by path.
        settings = std::make_unique<TIni>(dir.filePath(QStringLiteral("%1.ini").arg(++files)));
        Start(4, 888);
        script.ClearRecords();
        const bool accepted = Execute([&c](TSchnittstelle& dialog) {
            Type(dialog, QString::fromUtf8(c.typed));
            EXPECT_EQ(dialog.EditFeld->Text(), QString::fromUtf8(c.field));
            QTest::keyClick(dialog.EditFeld, Qt::Key_Return);
            if (dialog.isVisible())
                QTest::keyClick(dialog.EditFeld, Qt::Key_Escape);
        });
        if (c.stored < 0) {
            EXPECT_FALSE(accepted);
            EXPECT_EQ(script.Texts(), QStringList{kInvalidAddress});
            EXPECT_EQ(settings->GetPort(), 888);
            EXPECT_EQ(FileText(), "(keine Datei)");
        } else {
            EXPECT_TRUE(accepted);
            EXPECT_TRUE(script.Texts().isEmpty());
            EXPECT_EQ(settings->GetPort(), c.stored);
            EXPECT_EQ(FileText(),
                      QStringLiteral("[Interface]\nPort=%1\nPortIndex=4\n").arg(c.stored).toUtf8());
        }
    }
}

TEST_F(PortDialog, CancellingChangesNothingInMemoryOrOnDisk)
{
    const std::function<void(TSchnittstelle&)> cancels[] = {
        [](TSchnittstelle& dialog) { QTest::mouseClick(dialog.ButtonAbbruch, Qt::LeftButton); },
        [](TSchnittstelle& dialog) { QTest::keyClick(dialog.EditFeld, Qt::Key_Escape); },
        [](TSchnittstelle& dialog) { dialog.close(); },
    };
    Start(4, 760);
    for (const auto& cancel : cancels) {
        EXPECT_FALSE(Execute([&cancel](TSchnittstelle& dialog) {
            Choose(dialog, 2);
            Choose(dialog, 4);
            Type(dialog, "ec00");
            cancel(dialog);
            EXPECT_FALSE(dialog.isVisible());
        }));
        EXPECT_EQ(settings->GetPortIndex(), 4);
        EXPECT_EQ(settings->GetPort(), 760);
        EXPECT_EQ(FileText(), "(keine Datei)");
    }
    EXPECT_TRUE(script.Messages().empty());
}

// In the port list as in the address field, Enter accepts and Escape cancels; a key whose
// press the list did not see (the Enter that chose the menu item) is no answer, and Escape on
// a button does not close.
TEST_F(PortDialog, EnterAndEscapeInThePortListAnswerTheDialog)
{
    EXPECT_TRUE(Execute([](TSchnittstelle& dialog) {
        dialog.ComboBoxPort->setFocus();
        QTest::keyRelease(dialog.ComboBoxPort, Qt::Key_Return);
        QTest::keyRelease(dialog.ComboBoxPort, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible()) << "releases alone answer nothing";
        QTest::keyClick(dialog.ComboBoxPort, Qt::Key_Down);
        EXPECT_EQ(dialog.ComboBoxPort->currentIndex(), 1) << "arrows still choose";
        QTest::keyClick(dialog.ComboBoxPort, Qt::Key_Return);
    }));
    EXPECT_EQ(settings->GetPortIndex(), 1);
    EXPECT_EQ(settings->GetPort(), 632);

    EXPECT_FALSE(Execute([](TSchnittstelle& dialog) {
        dialog.ButtonHelp->setFocus();
        QTest::keyClick(dialog.ButtonHelp, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible()) << "Escape on a button";
        dialog.ComboBoxPort->setFocus();
        QTest::keyClick(dialog.ComboBoxPort, Qt::Key_Down);
        QTest::keyClick(dialog.ComboBoxPort, Qt::Key_Escape);
    }));
    EXPECT_EQ(settings->GetPortIndex(), 1) << "cancelled: nothing stored";
    EXPECT_TRUE(script.Messages().empty());
}

// Alt and the underlined letter press a button wherever the focus is.
TEST_F(PortDialog, ButtonsAnswerToAltAndTheirLetter)
{
    std::vector<int> topics;
    const auto previous = qx::SetHelpTopicHandler([&topics](int context) { topics.push_back(context); });
    EXPECT_FALSE(Execute([](TSchnittstelle& dialog) {
        QTest::keyClick(dialog.EditFeld, Qt::Key_H, Qt::AltModifier);
        QTest::qWait(kPause); // a button pressed by its letter shows itself pressed a moment first
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClick(dialog.ComboBoxPort, Qt::Key_A, Qt::AltModifier);
        QTest::qWait(kPause);
        EXPECT_FALSE(dialog.isVisible());
    }));
    EXPECT_EQ(topics, std::vector<int>{102});
    EXPECT_TRUE(Execute([](TSchnittstelle& dialog) {
        Choose(dialog, 3);
        QTest::keyClick(dialog.EditFeld, Qt::Key_Udiaeresis, Qt::AltModifier);
        QTest::qWait(kPause);
    }));
    qx::SetHelpTopicHandler(previous);
    EXPECT_EQ(settings->GetPortIndex(), 3);
}

TEST_F(PortDialog, HelpOpensTheTopicOfThePortChoice)
{
    std::vector<int> topics;
    const auto previous = qx::SetHelpTopicHandler([&topics](int context) { topics.push_back(context); });
    Execute([](TSchnittstelle& dialog) {
        QTest::mouseClick(dialog.ButtonHelp, Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        QTest::mouseClick(dialog.ButtonAbbruch, Qt::LeftButton);
    });
    qx::SetHelpTopicHandler(previous);
    EXPECT_EQ(topics, std::vector<int>{102});
}

TEST_F(PortDialog, AFailedSaveIsToldAndTheChoiceStillHolds)
{
    QFile blocker(dir.filePath("kein-ordner"));
    ASSERT_TRUE(blocker.open(QFile::WriteOnly));
    blocker.close();
    settings = std::make_unique<TIni>(dir.filePath("kein-ordner/Qxsetup.Ini"));
    EXPECT_TRUE(Execute([](TSchnittstelle& dialog) {
        Choose(dialog, 3);
        Accept(dialog);
    }));
    EXPECT_EQ(script.Texts(), QStringList{"Fehler bei Schreiben von Qxsetup.Ini!"});
    EXPECT_EQ(settings->GetPortIndex(), 3);
    EXPECT_EQ(settings->GetPort(), 0x1420);
}

TEST_F(PortDialog, ErgebnisIsTheFieldWithoutTrailingBlanks)
{
    TSchnittstelle dialog(nullptr, *settings);
    dialog.SetErgebnis("2f8");
    EXPECT_EQ(dialog.EditFeld->Text(), "2f8 ");
    EXPECT_EQ(dialog.GetErgebnis(), "2f8");
    EXPECT_TRUE(dialog.GetFehlerfrei());
}

} // namespace
