#include "MainStatusUnit.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>

namespace {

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
    widths_[3] = clientWidth - widths_[0] - widths_[1] - widths_[2] - 32;

    int left = 0;
    const Qt::Alignment align[4] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignRight};
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        panels_[i] = MakePanel(left, widths_[i], align[i]);
        left += widths_[i];
    }

    SMessage = std::make_unique<TSMessage>(panels_[0]);
    ConnectStatus = std::make_unique<TConnectStatus>(panels_[1]);
    panels_[1]->installEventFilter(this);
    LPTStatus = std::make_unique<TLPTStatus>(panels_[2]);
    Progress = new TProgress(this);
    Progress->setGeometry(widths_[0] + widths_[1] + widths_[2] + 2, 2, widths_[3], kHeight - 4);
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

QLabel* TStatus::MakePanel(int left, int width, Qt::Alignment alignment)
{
    // Not in the status bar's own layout: the panels keep their exact pixel positions.
    auto* panel = new QLabel(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(alignment | Qt::AlignVCenter);
    panel->setIndent(2);
    panel->setGeometry(left, 1, width, kHeight - 1);
    return panel;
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
