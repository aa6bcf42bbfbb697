#include "MainStatusUnit.h"

#include "shell/StatusPanel.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>

#include <algorithm>
#include <numeric>

namespace {

// Room the panels leave at the bar's right end, at every width.
constexpr int kRightSpace = 32;
// The message panel gives up its width first, down to this.
constexpr int kNarrowestMessage = 150;

// The panels' widths in a bar with `room` for them: the design's where it fits. Otherwise the
// message panel, the widest and mostly half empty, narrows first, so that the connection and
// the port stay whole; where that is not enough, every panel narrows in proportion.
std::array<int, 4> FittedWidths(std::array<int, 4> widths, int room)
{
    room = std::max(room, 0);
    const int design = std::accumulate(widths.cbegin(), widths.cend(), 0);
    if (design <= room)
        return widths;
    widths[0] -= std::min(design - room, std::max(widths[0] - kNarrowestMessage, 0));
    const int narrowed = std::accumulate(widths.cbegin(), widths.cend(), 0);
    if (narrowed <= room)
        return widths;
    int given = 0;
    for (int& width : widths) {
        width = width * room / narrowed;
        given += width;
    }
    // What the rounding down left over.
    widths[0] += room - given;
    return widths;
}

QFont StatusFont()
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(11);
    return font;
}

} // namespace

TStatus::TStatus(QWidget* owner, int clientWidth)
    : QStatusBar(owner)
{
    setFont(StatusFont());
    setFixedHeight(kHeight);
    setSizeGripEnabled(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(236, 233, 216));
    setPalette(pal);

    const int connectWidth = QFontMetrics(font()).horizontalAdvance(
                                 QCoreApplication::translate("MainStatusUnit", "VERBINDUNG HERGESTELLT")) +
                             20;
    widths_ = {kMessageWidth, connectWidth, kPortWidth, 0};
    widths_[3] = clientWidth - widths_[0] - widths_[1] - widths_[2] - kRightSpace;

    // Not in the status bar's own layout: the panels keep their exact pixel positions.
    const Qt::Alignment align[4] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignRight};
    for (std::size_t i = 0; i < panels_.size(); ++i)
        panels_[i] = new StatusPanel(this, align[i]);

    SMessage = std::make_unique<TSMessage>(panels_[0]);
    ConnectStatus = std::make_unique<TConnectStatus>(panels_[1]);
    panels_[1]->installEventFilter(this);
    LPTStatus = std::make_unique<TLPTStatus>(panels_[2]);
    Progress = new TProgress(this);
    PlacePanels(widths_);
    SMessage->SetCaption(QCoreApplication::translate("MainStatusUnit", "Meldung"));
    ConnectStatus->SetCaption(QCoreApplication::translate("MainStatusUnit", "Verbindung"));
    LPTStatus->SetCaption(QCoreApplication::translate("MainStatusUnit", "Schnittstelle"));
    // The progress panel is empty beneath its bar: a reader hears it as the bar's caption.
    const QString progress = QCoreApplication::translate("MainStatusUnit", "Fortschritt");
    panels_[3]->setAccessibleName(progress);
    panels_[3]->setBuddy(Progress);
    Progress->setAccessibleName(progress);
}

TStatus::~TStatus() = default;

void TStatus::PlacePanels(const std::array<int, 4>& widths)
{
    int left = 0;
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        panels_[i]->setGeometry(left, 1, widths[i], kHeight - 1);
        left += widths[i];
    }
    Progress->setGeometry(widths[0] + widths[1] + widths[2] + 2, 2, widths[3], kHeight - 4);
}

void TStatus::resizeEvent(QResizeEvent* event)
{
    QStatusBar::resizeEvent(event);
    PlacePanels(FittedWidths(widths_, width() - kRightSpace));
}

int TStatus::PanelWidth(int panel) const
{
    return widths_[static_cast<std::size_t>(panel)];
}

void TStatus::OfferConnectionCheck(bool offer)
{
    checkOffered_ = offer;
    QLabel* panel = panels_[1];
    panel->setToolTip(offer ? QCoreApplication::translate("MainStatusUnit", "Klicken: Verbindung prüfen")
                            : QString());
    if (offer)
        panel->setCursor(Qt::PointingHandCursor);
    else
        panel->unsetCursor();
}

bool TStatus::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == panels_[1] && checkOffered_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        emit ConnectionCheckRequested();
        return true;
    }
    return QStatusBar::eventFilter(watched, event);
}
