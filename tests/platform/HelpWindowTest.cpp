/*
 * Tests the help pages in the source folder and the window that shows them. The page tests read
 * the HTML files directly and check encoding, titles, links and the match between German and
 * English. The viewer tests install the viewer on the same folder, ask for topics by context
 * number and look at the window that results. The last tests cover a missing help folder and how a
 * control finds its context number.
 */
#include "platform/HelpWindow.h"
#include "platform/ControlStyle.h"
#include "platform/HelpViewer.h"
#include "platform/MessageScript.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <set>

namespace {

const QString kHelpFolder = QStringLiteral(QX_HELP_SOURCE_DIR);

// Every help context the program's controls, menus and boxes carry.
const int kProgramContexts[] = {102, 104, 106, 110, 120, 200, 210, 230, 240, 250, 280, 290, 300, 310, 320,
                                330, 340, 370, 380, 390, 400, 430, 440, 445, 450, 460, 480, 490, 500};

// Sets valid to false if the file can't be opened or holds bytes that aren't UTF-8; in the first
// case the text is empty.
QString ReadUtf8(const QString& path, bool& valid)
{
    QFile file(path);
    valid = file.open(QIODevice::ReadOnly);
    if (!valid)
        return {};
    QStringDecoder decode(QStringDecoder::Utf8);
    const QString text = decode(file.readAll());
    // The decoder works only when its result is turned into a QString, so the error state may be
    // asked for only after that.
    valid = !decode.hasError();
    return text;
}

// Gives the targets in page order with repeats kept, which the comparison of two language versions
// relies on. Only href values in double quotes are found.
QStringList LinksOf(const QString& html)
{
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
    QStringList links;
    for (auto match = href.globalMatch(html); match.hasNext();)
        links << match.next().captured(1);
    return links;
}

QStringList HtmlPages()
{
    // Bare file names, sorted by name, from this folder only; the pages in en/ aren't included.
    return QDir(kHelpFolder).entryList({QStringLiteral("*.html")}, QDir::Files);
}

TEST(HelpPages, EveryProgramContextHasAPage)
{
    const auto contexts = qx::ReadHelpContexts(kHelpFolder);
    for (const int context : kProgramContexts) {
        SCOPED_TRACE(context);
        const auto page = contexts.find(context);
        // Must be an ASSERT, as the next line dereferences the entry.
        ASSERT_NE(page, contexts.end());
        EXPECT_GT(QFileInfo(kHelpFolder + QLatin1Char('/') + page->second).size(), 0);
    }
    EXPECT_EQ(contexts.at(0), QStringLiteral("index.html"));
}

TEST(HelpPages, AreUtf8WithATitleAndOnlyLocalLinksThatResolve)
{
    const QStringList pages = HtmlPages();
    ASSERT_FALSE(pages.isEmpty());
    static const QRegularExpression title(QStringLiteral("<title>[^<]+</title>"));
    for (const QString& page : pages) {
        SCOPED_TRACE(page.toStdString());
        bool valid = false;
        const QString html = ReadUtf8(kHelpFolder + QLatin1Char('/') + page, valid);
        EXPECT_TRUE(valid);
        EXPECT_TRUE(title.match(html).hasMatch());
        EXPECT_FALSE(html.contains(QStringLiteral("<script"), Qt::CaseInsensitive));
        EXPECT_FALSE(html.contains(QStringLiteral("src="), Qt::CaseInsensitive)) << "no external resources";
        // The part from # on is cut off before the file is looked up, so "page.html#part" needs
        // page.html. A link of the form "#part" alone would leave the folder itself and fail.
        for (const QString& link : LinksOf(html)) {
            EXPECT_TRUE(QUrl(link).isRelative()) << link.toStdString();
            EXPECT_TRUE(
                QFileInfo(kHelpFolder + QLatin1Char('/') + link.section(QLatin1Char('#'), 0, 0)).isFile())
                << link.toStdString();
        }
    }
}

TEST(HelpPages, ContentsLinkEveryPage)
{
    bool valid = false;
    const QStringList links = LinksOf(ReadUtf8(kHelpFolder + QStringLiteral("/index.html"), valid));
    // A set, because only presence counts here and a page may be linked more than once.
    const std::set<QString> linked(links.begin(), links.end());
    for (const QString& page : HtmlPages()) {
        if (page != QStringLiteral("index.html")) {
            EXPECT_TRUE(linked.count(page)) << page.toStdString() << " is not in the contents";
        }
    }
}

// The English program shows en/ in place of every German page: each one is there, says it is
// English, and links to the same pages, which resolve inside en/.
TEST(HelpPages, EveryGermanPageHasAnEnglishOneLinkingTheSamePages)
{
    const QString english = kHelpFolder + QStringLiteral("/en/");
    static const QRegularExpression title(QStringLiteral("<title>([^<]+)</title>"));
    for (const QString& page : HtmlPages()) {
        SCOPED_TRACE(page.toStdString());
        bool valid = false;
        const QString german = ReadUtf8(kHelpFolder + QLatin1Char('/') + page, valid);
        // Overwrites valid, so the check below speaks for the English page; the encoding of the
        // German ones has its own test above.
        const QString html = ReadUtf8(english + page, valid);
        ASSERT_TRUE(valid) << "no English page, or not UTF-8";
        EXPECT_TRUE(html.contains(QStringLiteral("<html lang=\"en\">")));
        EXPECT_TRUE(title.match(html).hasMatch());
        EXPECT_FALSE(html.contains(QStringLiteral("src="), Qt::CaseInsensitive)) << "no external resources";
        EXPECT_EQ(LinksOf(html), LinksOf(german)) << "the same links in the same order";
        for (const QString& link : LinksOf(html))
            EXPECT_TRUE(QFileInfo(english + link.section(QLatin1Char('#'), 0, 0)).isFile())
                << link.toStdString();
    }
    // The loop finds German pages without an English one; comparing the two sorted lists also
    // finds the reverse.
    EXPECT_EQ(QDir(english).entryList({QStringLiteral("*.html")}, QDir::Files), HtmlPages())
        << "no page only in English";
}

// ---- the viewer -----------------------------------------------------------------------------

class HelpViewer : public testing::Test {
protected:
    // Runs before installation_ is destroyed, so the window is closed while the viewer is still
    // installed.
    void TearDown() override { qx::CloseHelp(); }

    // Window() is used unchecked, so a topic must have been shown first.
    QString ShownTitle() const { return installation_->Window()->Browser()->documentTitle(); }

    std::unique_ptr<qx::HelpViewerInstallation> installation_ = qx::InstallHelpViewer(kHelpFolder);
};

// Contexts without a page, such as 99999 and -1, fall back to the contents, and two contexts may
// share a page, as 230 and 280 do.
TEST_F(HelpViewer, ShowsTheTopicOfAContextOrElseTheContents)
{
    const struct {
        int context;
        const char* title;
    } cases[] = {{320, "Hochpass"}, {0, "Inhalt"},  {230, "Mikrofonpegel – Schieberegler"},
                 {99999, "Inhalt"}, {-1, "Inhalt"}, {280, "Mikrofonpegel – Schieberegler"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.context);
        qx::ShowHelpTopic(c.context);
        ASSERT_NE(installation_->Window(), nullptr);
        EXPECT_TRUE(installation_->Window()->isVisible());
        EXPECT_FALSE(installation_->Window()->isModal());
        EXPECT_EQ(ShownTitle(), QString::fromUtf8(c.title));
    }
}

TEST_F(HelpViewer, OneWindowForAllTopicsAndCloseHelpHidesIt)
{
    qx::ShowHelpTopic(320);
    // Kept to compare addresses later: other topics, and a new call after closing, must reuse this
    // same window, so closing may only hide it.
    qx::THelpWindow* const window = installation_->Window();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quietrix Setup 2010 – Hilfe"));
    EXPECT_TRUE(window->Browser()->toPlainText().contains(QStringLiteral("nicht gewählt werden")))
        << "umlauts and text of the page arrive";

    qx::ShowHelpTopic(102);
    EXPECT_EQ(installation_->Window(), window);
    EXPECT_EQ(ShownTitle(), QStringLiteral("Parallelschnittstelle LPTx"));

    qx::CloseHelp();
    EXPECT_FALSE(window->isVisible());
    qx::ShowHelpTopic(0);
    EXPECT_EQ(installation_->Window(), window);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(HelpViewer, ContentsAndBackButtons)
{
    qx::ShowHelpTopic(450);
    QTextBrowser* const browser = installation_->Window()->Browser();
    // Going to the contents must add to the browser's history and not replace the page, or there
    // would be no way back to topic 450.
    installation_->Window()->ShowContents();
    EXPECT_EQ(ShownTitle(), QStringLiteral("Inhalt"));
    ASSERT_TRUE(browser->isBackwardAvailable());
    browser->backward();
    EXPECT_EQ(ShownTitle(), QStringLiteral("AGC"));
}

// While a modal box is open, other windows of the program get no input, so help called from the
// box must be modal itself to be usable.
TEST_F(HelpViewer, HelpFromAModalBoxIsUsableOverItAndASideWindowAgainAfterwards)
{
    QDialog box;
    bool modalOverBox = false;
    // The timer fires only once exec() below runs its event loop. The lambda must end with
    // reject(), or exec() would never return, so it stores its finding for a check afterwards.
    QTimer::singleShot(0, &box, [&] {
        qx::ShowHelpTopic(320);
        modalOverBox = installation_->Window()->isModal() && installation_->Window()->isVisible();
        qx::CloseHelp();
        box.reject();
    });
    box.exec();
    EXPECT_TRUE(modalOverBox);

    // The same window must drop its modality again, or it would block the program behind it.
    qx::ShowHelpTopic(320);
    EXPECT_FALSE(installation_->Window()->isModal());
}

TEST(HelpViewerInstall, MissingFolderIsToldInsteadOfAnEmptyWindow)
{
    const QTemporaryDir empty;
    // A path inside a new, empty folder, so it surely doesn't exist.
    const QString missing = empty.path() + QStringLiteral("/help");
    qx::MessageScript script;
    {
        // The inner block ends the installation before the last call of the test, which must then
        // add no second message.
        const auto installation = qx::InstallHelpViewer(missing);
        qx::ShowHelpTopic(320);
        EXPECT_EQ(installation->Window(), nullptr);
    }
    EXPECT_EQ(script.Texts(), QStringList{QStringLiteral("Die Hilfe wurde nicht gefunden: ") + missing});

    // Gone with its installation: the hooks are quiet again.
    qx::ShowHelpTopic(320);
    EXPECT_EQ(script.Messages().size(), 1u);
}

// The button has no context of its own at first, so the search goes up to its parent frame and
// finds 310. Once it has 250, that comes first.
TEST(HelpContext, AButtonInsideAChoiceFrameFindsTheFramesContext)
{
    QGroupBox frame(QStringLiteral("Tiefpass"));
    qx::SetHelpContext(&frame, 310);
    auto* button = new QRadioButton(QStringLiteral("108Hz"), &frame);
    EXPECT_EQ(qx::HelpContextOf(button), 310);

    qx::SetHelpContext(button, 250);
    EXPECT_EQ(qx::HelpContextOf(button), 250) << "the nearest context wins";
}

} // namespace
