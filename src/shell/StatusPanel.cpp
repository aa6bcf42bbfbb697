/*
 * A label that shortens text too wide for it with an ellipsis and then offers the whole text as a
 * tooltip. Painting and tooltip both ask Elided(), which measures afresh against TextArea(), so
 * they agree after a change of text, font or size. Text that fits is left to QLabel.
 */
#include "StatusPanel.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

StatusPanel::StatusPanel(QWidget* parent, Qt::Alignment alignment)
    : QLabel(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAlignment(alignment | Qt::AlignVCenter);
    setIndent(2);
}

QRect StatusPanel::TextArea() const
{
    QRect area = contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
    // In a right-to-left layout left and right swap, so the indent follows the visible side;
    // centred text gets none.
    const Qt::Alignment side = QStyle::visualAlignment(layoutDirection(), alignment());
    const int indent = std::max(this->indent(), 0);
    if (side & Qt::AlignLeft)
        area.setLeft(area.left() + indent);
    if (side & Qt::AlignRight)
        area.setRight(area.right() - indent);
    return area;
}

bool StatusPanel::Elided() const
{
    // With 98 pixels inside the frame, no margin and an indent of 2, left-aligned text has 96: a
    // width of 96 fits, 97 is shortened.
    return fontMetrics().horizontalAdvance(text()) > TextArea().width();
}

void StatusPanel::paintEvent(QPaintEvent* event)
{
    if (!Elided()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // QLabel's own painting is skipped on this path, so the frame must be drawn here.
    drawFrame(&painter);
    const QRect area = TextArea();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area, static_cast<int>(alignment()), palette(), isEnabled(), shown,
                          foregroundRole());
}

bool StatusPanel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && Elided()) {
        // The panel's own tooltip (the connection panel's offer) follows the whole text.
        const QString tip = toolTip().isEmpty() ? text() : text() + u'\n' + toolTip();
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, this);
        return true;
    }
    return QLabel::event(event);
}
