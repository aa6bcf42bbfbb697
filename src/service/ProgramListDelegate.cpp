/*
 * Paints a row in two passes: the style draws the item without its text, then the name and the
 * stamp are drawn separately into the text rectangle. The split counts characters from the end, so
 * it relies on each row ending in a stamp of fixed length.
 */
#include "service/ProgramListDelegate.h"

#include <QApplication>
#include <QPainter>

QString ProgramListDelegate::NamePart(const QString& row)
{
    // For a row shorter than the stamp the length is held at 0, because left() returns the whole
    // string for a negative one.
    return row.left(std::max<qsizetype>(0, row.size() - kStampLength)).trimmed();
}

QString ProgramListDelegate::StampPart(const QString& row)
{
    return row.right(kStampLength);
}

void ProgramListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const QString row = item.text;
    // Cleared only in the local copy, otherwise the style would draw the full line beneath the two
    // parts.
    item.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
    const QFontMetrics metrics(item.font);
    const QString stamp = StampPart(row);
    const int stampWidth = metrics.horizontalAdvance(stamp);
    const int gap = metrics.horizontalAdvance(QLatin1Char(' '));
    // The stamp is served first: an area of 300, a stamp of 120 and a gap of 4 leave 176 for the
    // name.
    const QString name =
        metrics.elidedText(NamePart(row), Qt::ElideMiddle, std::max(0, area.width() - stampWidth - gap));

    painter->save();
    painter->setFont(item.font);
    const bool selected = item.state & QStyle::State_Selected;
    const QPalette::ColorGroup group =
        (item.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    painter->setPen(item.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, name);
    painter->drawText(area, Qt::AlignRight | Qt::AlignVCenter, stamp);
    painter->restore();
}
