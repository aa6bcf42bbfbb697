// The About box: layout, texts, the facts of the machine, the clickable addresses.

#include "shell/About.h"

#include <QDesktopServices>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Receives what QDesktopServices would hand to the desktop.
class UrlRecorder final : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this by its name, so it has to be a slot with one QUrl argument; the
    // class needs Q_OBJECT and the moc include at the end for that.
    void Open(const QUrl& url) { opened << url; }
};

// Fixed facts in place of the real machine's, so the label texts are known: release 6.1.0-18-amd64
// is shown as Linux 6.1 and x86_64 as 8664.
qx::SystemFacts SampleMachine()
{
    qx::SystemFacts facts;
    facts.uname = qx::UnameFacts{"Linux", "6.1.0-18-amd64", "x86_64"};
    // MemFree and MemAvailable differ, so the test can tell which one is shown as Verfügbar:
    // 9815688 is MemAvailable.
    facts.meminfo =
        QByteArray("MemTotal:       16323856 kB\nMemFree:         1000000 kB\n"
                   "MemAvailable:    9815688 kB\nSwapTotal:       1000444 kB\nSwapFree:              0 kB\n");
    facts.screen = qx::ScreenFacts{1920, 1080, 24};
    facts.counterFrequency = 1'000'000'000;
    return facts;
}

// Each test gets a new form without a parent, with its reader set but Init not yet called. The
// reader has to be in place before Init, which fills the labels from it.
class About : public testing::Test {
protected:
    About()
        : form(nullptr, TAboutContacts())
    {
        form.SetFactsReader(SampleMachine);
    }
    TAboutForm form;
};

// Runs without Init: sizes, pictures, captions and group colours have to stand after the
// constructor. Positions are relative to the parent, so the groups' places count from Panel1's
// corner.
TEST_F(About, IsLaidOutAsDesigned)
{
    EXPECT_EQ(form.size(), QSize(696, 469));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(form.Panel2->geometry(), QRect(8, 8, 321, 425));
    EXPECT_EQ(form.Panel1->geometry(), QRect(335, 8, 353, 425));
    EXPECT_EQ(form.Image2->geometry(), QRect(8, 8, 225, 49));
    EXPECT_EQ(form.Panel3->geometry(), QRect(8, 265, 337, 4));
    EXPECT_EQ(form.OKButton->geometry(), QRect(7, 436, 75, 25));
    EXPECT_TRUE(form.OKButton->isDefault());
    EXPECT_FALSE(form.Image1->pixmap().isNull()) << "the device picture is built in";
    EXPECT_FALSE(form.Image2->pixmap().isNull()) << "the logo is built in";

    const struct {
        QGroupBox* group;
        const char* caption;
        QRect place;
    } groups[] = {
        {form.Produkt, "Produkt", {8, 96, 337, 65}},
        {form.Service, "Service", {8, 168, 337, 81}},
        {form.SystemMerkmale, "Systemmerkmale", {8, 280, 337, 81}},
        {form.GroupBox1, "Physikalischer Speicher (KB)", {8, 368, 164, 49}},
        {form.Auslagerungsspeicher, "Auslagerungsspeicher(KB)", {180, 368, 164, 49}},
    };
    for (const auto& g : groups) {
        EXPECT_EQ(g.group->title(), g.caption);
        EXPECT_EQ(g.group->geometry(), g.place) << g.caption;
        EXPECT_EQ(g.group->parentWidget(), form.Panel1);
        EXPECT_EQ(g.group->palette().color(QPalette::WindowText), QColor(0, 0, 255)) << g.caption;
        // The caption is drawn from x 7 with 2 pixels either side.
        EXPECT_LT(QFontMetrics(g.group->font()).horizontalAdvance(g.group->title()) + 11, g.group->width());
    }
    EXPECT_EQ(form.Prozessor->pos(), QPoint(8, 16));
    EXPECT_EQ(form.BPPName->pos(), QPoint(104, 64));
    EXPECT_EQ(form.Url->pos(), QPoint(104, 16));
    EXPECT_EQ(form.PhysAkt->pos(), QPoint(88, 32));
    EXPECT_EQ(form.AuslTot->pos(), QPoint(88, 16));
    // The memory figures are padded with spaces and line up only in a fixed-pitch font. QFontInfo
    // tells the font really used, not the one asked for.
    EXPECT_TRUE(QFontInfo(form.PhysTot->font()).fixedPitch())
        << QFontInfo(form.PhysTot->font()).family().toStdString();
}

TEST_F(About, InitFillsEveryLabelAndNothingIsClipped)
{
    form.Init();
    EXPECT_EQ(form.windowTitle(), "Info über Quietrix Setup 2010");
    EXPECT_EQ(form.toolTip(), "Info über Quietrix Setup 2010");
    EXPECT_FALSE(form.windowIcon().pixmap(32, 32).isNull()) << "the application icon is built in";

    const TAboutContacts contacts;
    // The memory values are padded to 9 characters: 16323856 has 8 digits and gets one space, 0
    // gets eight.
    const struct {
        QLabel* description;
        const char* caption;
        QLabel* value;
        QString text;
    } rows[] = {
        {form.Bezeichnung, "Bezeichnung:", form.BezName, "Quietrix Setup 2010"},
        {form.Version, "Version:", form.VersName, "2010.01"},
        {form.Copyright, "Copyright:", form.CRName, contacts.AboutCopyright},
        {form.Internet, "Internet:", form.Url, "www.quietrix.example"},
        {form.Email, "Email:", form.MailTo, "service@quietrix.example"},
        {form.Telefon, "Telefon:", form.TelNummer, contacts.AboutTelefon},
        {form.Fax, "Fax:", form.FaxNummer, contacts.AboutFax},
        {form.Prozessor, "Prozessor:", form.ProzName, "8664  (1000000000)"},
        {form.BetrSystem, "Betriebssystem:", form.BetrSyName, "Linux 6.1"},
        {form.Grafik, "Grafikauflösung:", form.GrafikName, "1920x1080"},
        {form.BitsPixel1, "Bits/Pixel:", form.BPPName, "24"},
        {form.PhysSpeicherTot, "Insgesamt:", form.PhysTot, " 16323856"},
        {form.PhysSpeicherFre, "Verfügbar:", form.PhysAkt, "  9815688"},
        {form.AuslSpeicherTot, "Insgesamt:", form.AuslTot, "  1000444"},
        {form.AuslSpeicherFre, "Verfügbar:", form.AuslAkt, "        0"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.caption);
        EXPECT_EQ(row.description->text(), QString::fromUtf8(row.caption));
        EXPECT_EQ(row.value->text(), row.text);
        EXPECT_EQ(row.description->palette().color(QPalette::WindowText), QColor(128, 128, 128));
        for (QLabel* label : {row.description, row.value}) {
            const QFontMetrics metrics(label->font());
            // A label smaller than its text would cut it off; the parent check catches one that is
            // big enough but reaches over the edge of its box.
            EXPECT_GE(label->width(), metrics.horizontalAdvance(label->text()));
            EXPECT_GE(label->height(), metrics.height());
            EXPECT_TRUE(label->parentWidget()->rect().contains(label->geometry()))
                << label->text().toStdString();
        }
        // The description ends before its value begins.
        EXPECT_LT(row.description->geometry().right(), row.value->x());
    }
    EXPECT_EQ(form.Url->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(form.MailTo->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(form.ProzName->palette().color(QPalette::WindowText), QColor(0, 0, 0));
}

TEST_F(About, AMachineThatTellsNothingGivesPlainTexts)
{
    // Replaces the sample reader before Init runs. Empty facts give the word unbekannt rather than
    // a 0 or an empty label; the counter frequency alone is still shown as 0.
    form.SetFactsReader([] { return qx::SystemFacts(); });
    form.Init();
    EXPECT_EQ(form.ProzName->text(), "unbekannt  (0)");
    EXPECT_EQ(form.BetrSyName->text(), "Linux (Version unbekannt)");
    EXPECT_EQ(form.GrafikName->text(), "unbekannt");
    EXPECT_EQ(form.BPPName->text(), "unbekannt");
    EXPECT_EQ(form.PhysTot->text(), "unbekannt");
    EXPECT_EQ(form.AuslAkt->text(), "unbekannt");
}

TEST_F(About, ALongContactIsCutVisiblyAndKeptWholeInItsTooltip)
{
    TAboutContacts contacts;
    // 80 wide letters do not fit into the group, which is 337 pixels wide. Contacts are handed to
    // the constructor, so a second form is built for them.
    contacts.AboutCopyright = QString(80, QLatin1Char('W'));
    TAboutForm longer(nullptr, contacts);
    longer.SetFactsReader(SampleMachine);
    longer.Init();
    EXPECT_TRUE(longer.Produkt->rect().contains(longer.CRName->geometry()));
    EXPECT_TRUE(longer.CRName->text().endsWith(QChar(0x2026)));
    EXPECT_EQ(longer.CRName->toolTip(), contacts.AboutCopyright);
}

TEST_F(About, TheAddressesOpenBrowserAndMailProgram)
{
    UrlRecorder recorder;
    // The handlers hold for the whole process and point to the local recorder, so they are taken
    // away again below, before it is destroyed.
    for (const char* scheme : {"mailto", "http", "https"})
        QDesktopServices::setUrlHandler(scheme, &recorder, "Open");
    form.Init();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.MailTo, Qt::LeftButton);
    QTest::mouseClick(form.Url, Qt::LeftButton);
    // The telephone number is not a link; this click must add nothing, hence the two addresses
    // expected below.
    QTest::mouseClick(form.TelNummer, Qt::LeftButton);
    for (const char* scheme : {"mailto", "http", "https"})
        QDesktopServices::unsetUrlHandler(scheme);

    ASSERT_EQ(recorder.opened.size(), 2);
    EXPECT_EQ(recorder.opened[0], QUrl("mailto:service@quietrix.example"));
    // Only the host is compared, so the test leaves open whether http or https is used.
    EXPECT_EQ(recorder.opened[1].host(), "www.quietrix.example");
}

TEST_F(About, OkAndEnterClose)
{
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.OKButton, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);

    // Closing only hides the form, so the same one can be shown a second time.
    form.show();
    // The key press is meant for the active window, where Return presses the default button, and
    // that is OKButton.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
}

} // namespace

#include "AboutTest.moc"
