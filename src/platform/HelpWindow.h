#pragma once

#include <QString>
#include <QWidget>

#include <map>
#include <memory>

class QPushButton;
class QTextBrowser;

namespace qx {

// The help context numbers of the program and their pages, read from "contexts.txt" in the
// help folder: one "<context> <file>" per line, '#' starts a comment. Missing or unreadable
// file: empty.
std::map<int, QString> ReadHelpContexts(const QString& helpFolder);

// The help folder beside the program (build tree), then in the install tree; the first that
// holds "index.html". When none does, the place beside the program, so that a message can
// name where the help was looked for.
QString FindHelpFolder();

// The window that stands in for the help file: the pages of the help folder in a browser with
// "Inhalt" and "Zurück". Not modal, so the user can keep working beside it.
class THelpWindow final : public QWidget {
    Q_OBJECT
public:
    explicit THelpWindow(const QString& helpFolder, QWidget* parent = nullptr);

    // Shows the page of the context (0 and unknown contexts: the contents) and brings the
    // window to the front.
    void ShowTopic(int context);
    void ShowContents();

    QTextBrowser* Browser() const { return browser_; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void Open(const QString& file);
    void FollowModalDialog();

    QString folder_;
    std::map<int, QString> contexts_;
    QTextBrowser* browser_ = nullptr;
    QPushButton* contents_ = nullptr;
    QPushButton* back_ = nullptr;
};

// Routes qx::ShowHelpTopic and qx::CloseHelp to one help window for as long as it lives (the
// window is made at the first topic asked for); the handlers installed before come back on
// destruction. Without a usable help folder a topic shows "Die Hilfe wurde nicht gefunden:".
class HelpViewerInstallation final {
public:
    explicit HelpViewerInstallation(const QString& helpFolder);
    ~HelpViewerInstallation();
    HelpViewerInstallation(const HelpViewerInstallation&) = delete;
    HelpViewerInstallation& operator=(const HelpViewerInstallation&) = delete;

    // Null until a topic was shown.
    THelpWindow* Window() const { return window_.get(); }

private:
    void Show(int context);
    void Close();

    QString folder_;
    std::unique_ptr<THelpWindow> window_;
    struct Previous;
    std::unique_ptr<Previous> previous_;
};

[[nodiscard]] std::unique_ptr<HelpViewerInstallation> InstallHelpViewer(const QString& helpFolder);

} // namespace qx
