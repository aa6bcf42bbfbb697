#pragma once

#include <QStyledItemDelegate>

// Draws a row of the program list ("name", padded, then the file's date and time) so that the
// date always stands whole at the right edge: a name too long for the space left is shortened
// in the middle, and the full line shows as the row's tooltip. The row's text itself is left
// as it is, since the file is found by it.
class ProgramListDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Length of the date and time at the end of every row: "dd.MM.yyyy HH:mm:ss".
    static constexpr int kStampLength = 19;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // The two parts of a row's text.
    static QString NamePart(const QString& row);
    static QString StampPart(const QString& row);
};
