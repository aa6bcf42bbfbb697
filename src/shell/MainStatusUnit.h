#pragma once

#include "link/LinkInterfaces.h"
#include "shell/ConnectStatusUnit.h"
#include "shell/LPTStatusUnit.h"
#include "shell/ProgressUnit.h"
#include "shell/SMessageUnit.h"

#include <QStatusBar>

#include <array>
#include <memory>

class QLabel;

// The main window's status bar: message, connection, port and progress panels of fixed width.
class TStatus : public QStatusBar, public IStatusBar {
    Q_OBJECT
public:
    static constexpr int kHeight = 20;
    static constexpr int kMessageWidth = 450;
    static constexpr int kPortWidth = 150;

    TStatus(QWidget* owner, int clientWidth);
    ~TStatus() override;

    std::unique_ptr<TSMessage> SMessage;
    std::unique_ptr<TConnectStatus> ConnectStatus;
    std::unique_ptr<TLPTStatus> LPTStatus;
    TProgress* Progress = nullptr;

    // At the design's width; a narrower bar narrows the panels (see resizeEvent).
    int PanelWidth(int panel) const;
    // While the connection panel says that nothing answers, a click on it asks for the
    // connection check (ConnectionCheckRequested); its tooltip says so.
    void OfferConnectionCheck(bool offer);
    bool ConnectionCheckOffered() const { return checkOffered_; }
    QLabel* Panel(int panel) const { return panels_[static_cast<std::size_t>(panel)]; }

    // IStatusBar, for the device link.
    void ShowMessage(const QString& text) override { SMessage->Show(text); }
    void ClearMessage() override { SMessage->Done(); }
    void ShowPort(const QString& text) override { LPTStatus->Show(text); }
    void ProgressInit(int total) override { Progress->Init(total); }
    void ProgressIncrement(int step) override { Progress->Increment(step); }
    void ProgressCount(int count) override { Progress->Count(count); }
    void ProgressDone() override { Progress->Done(); }

signals:
    void ConnectionCheckRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A window narrower than its design (a scale factor, a small screen) has a narrower bar:
    // the panels keep inside it, so that none is cut off at the window's edge.
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlacePanels(const std::array<int, 4>& widths);

    std::array<QLabel*, 4> panels_{};
    std::array<int, 4> widths_{};
    bool checkOffered_ = false;
};
