/*
 * Shows the pages of a help folder in a browser window and ties that window to the program's help
 * calls. An installation object swaps its own handlers in for ShowHelpTopic and CloseHelp, makes
 * the window at the first topic and puts the earlier handlers back when it goes. A topic number is
 * looked up in the map read from contexts.txt, and Open picks the German or English copy of the
 * page. ShowTopic may turn the window modal, and hideEvent turns it back.
 */
#include "HelpWindow.h"

#include "HelpViewer.h"
#include "MessageBox.h"
#include "Translation.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextStream>
#include <QUrl>
#include <QVBoxLayout>

namespace qx {

namespace {

const QString kIndexPage = QStringLiteral("index.html");

// The index page is the one file a help folder must have, as every unknown topic falls back to it.
bool IsHelpFolder(const QString& folder)
{
    return QFileInfo(folder + QLatin1Char('/') + kIndexPage).isFile();
}

} // namespace

std::map<int, QString> ReadHelpContexts(const QString& helpFolder)
{
    std::map<int, QString> contexts;
    QFile file(helpFolder + QStringLiteral("/contexts.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return contexts;
    QTextStream in(&file);
    while (!in.atEnd()) {
        // The comment goes first, then simplified() turns tabs and runs of blanks into single
        // blanks: "12   a.html # x" gives "12" and "a.html". A file name with a blank in it makes
        // three fields, so its line is skipped.
        const QString line = in.readLine().section(QLatin1Char('#'), 0, 0).simplified();
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() != 2)
            continue;
        bool ok = false;
        const int context = fields[0].toInt(&ok);
        // A number listed twice keeps its last page.
        if (ok)
            contexts[context] = fields[1];
    }
    return contexts;
}

QString FindHelpFolder()
{
    const QString program = QCoreApplication::applicationDirPath();
    // For a program in /usr/bin this tries /usr/bin/help, then /usr/share/qxtool/help, then the
    // folder set at build time.
    const QStringList candidates = {program + QStringLiteral("/help"),
                                    QDir::cleanPath(program + QStringLiteral("/../share/qxtool/help")),
                                    QStringLiteral(QX_HELP_INSTALL_DIR)};
    for (const QString& folder : candidates)
        if (IsHelpFolder(folder))
            return folder;
    return candidates.front();
}

// Qt::Window keeps this a window of its own even with a parent. The contexts are read once, here.
THelpWindow::THelpWindow(const QString& helpFolder, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , folder_(helpFolder)
    , contexts_(ReadHelpContexts(helpFolder))
{
    setWindowTitle(QCoreApplication::translate("HelpWindow", "Quietrix Setup 2010 – Hilfe"));
    resize(620, 520);

    contents_ = new QPushButton(QCoreApplication::translate("HelpWindow", "Inhalt"), this);
    back_ = new QPushButton(QCoreApplication::translate("HelpWindow", "Zurück"), this);
    back_->setEnabled(false);
    browser_ = new QTextBrowser(this);
    // Every page is ours; a link that leaves the folder is simply not followed.
    browser_->setOpenExternalLinks(false);
    browser_->setSearchPaths({folder_});

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents_);
    buttons->addWidget(back_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);

    connect(contents_, &QPushButton::clicked, this, &THelpWindow::ShowContents);
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
}

void THelpWindow::ShowTopic(int context)
{
    const auto page = contexts_.find(context);
    // A listed page whose file is missing counts as unknown, so the contents appear instead of an
    // empty browser.
    const bool known =
        page != contexts_.end() && QFileInfo(folder_ + QLatin1Char('/') + page->second).isFile();
    Open(known ? page->second : kIndexPage);
    // Has to come before show(), because it may hide the window.
    FollowModalDialog();
    show();
    raise();
    activateWindow();
}

void THelpWindow::ShowContents()
{
    Open(kIndexPage);
}

void THelpWindow::Open(const QString& file)
{
    // The pages are German; an English one in en/ takes a page's place in the English program.
    const QString english = folder_ + QStringLiteral("/en/") + file;
    // The language is asked for at each call, and a page without an English copy shows in German.
    const bool useEnglish = CurrentLanguage() == Language::English && QFileInfo(english).isFile();
    browser_->setSource(QUrl::fromLocalFile(useEnglish ? english : folder_ + QLatin1Char('/') + file));
}

// A message box's "Hilfe" opens the help while the box still blocks every other window; the
// help then has to be modal itself to be readable, and goes back to being a side window once
// it is closed.
void THelpWindow::FollowModalDialog()
{
    QWidget* modal = QApplication::activeModalWidget();
    // Once modal, the help window can itself be the active modal widget; it must not hide itself
    // again then.
    if (!modal || modal == this || windowModality() == Qt::ApplicationModal)
        return;
    hide(); // modality only changes while the window is hidden
    setWindowModality(Qt::ApplicationModal);
}

void THelpWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A spontaneous hide comes from the window system, such as minimising, and keeps the modality.
    // The hide() in FollowModalDialog arrives here while the window is still non-modal, so it
    // changes nothing.
    if (!event->spontaneous() && windowModality() != Qt::NonModal)
        setWindowModality(Qt::NonModal);
}

struct HelpViewerInstallation::Previous {
    HelpTopicHandler topic;
    HelpCloseHandler close;
};

HelpViewerInstallation::HelpViewerInstallation(const QString& helpFolder)
    : folder_(helpFolder)
    , previous_(
          std::make_unique<Previous>(Previous{SetHelpTopicHandler([this](int context) { Show(context); }),
                                              SetHelpCloseHandler([this] { Close(); })}))
{
}

// Installations must end in the reverse order of their creation, or an older one would overwrite
// the handlers of a newer one.
HelpViewerInstallation::~HelpViewerInstallation()
{
    SetHelpTopicHandler(std::move(previous_->topic));
    SetHelpCloseHandler(std::move(previous_->close));
}

void HelpViewerInstallation::Show(int context)
{
    if (!IsHelpFolder(folder_)) {
        MessageDlg(QCoreApplication::translate("HelpWindow", "Die Hilfe wurde nicht gefunden: ") +
                       QDir::toNativeSeparators(folder_),
                   MsgType::Error, Btn::OK);
        return;
    }
    // Closing only hides the window, so later topics reuse it with its history.
    if (!window_)
        window_ = std::make_unique<THelpWindow>(folder_);
    window_->ShowTopic(context);
}

void HelpViewerInstallation::Close()
{
    if (window_)
        window_->close();
}

// The caller must keep the result: dropping it uninstalls the viewer at once.
std::unique_ptr<HelpViewerInstallation> InstallHelpViewer(const QString& helpFolder)
{
    return std::make_unique<HelpViewerInstallation>(helpFolder);
}

} // namespace qx
