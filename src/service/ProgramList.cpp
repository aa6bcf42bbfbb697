/*
 * Decides where a key leads while the list has rows but no current one; otherwise the standard
 * QListWidget movement applies.
 */
#include "service/ProgramList.h"

QModelIndex ProgramList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if (currentIndex().isValid() || count() == 0)
        return QListWidget::moveCursor(action, modifiers);
    switch (action) {
    case MoveUp:
    case MoveEnd: return indexFromItem(item(count() - 1));
    case MovePageDown: return LastRowShownWhole();
    default: return QListWidget::moveCursor(action, modifiers);
    }
}

QModelIndex ProgramList::LastRowShownWhole() const
{
    const QRect shown = viewport()->rect();
    QModelIndex last;
    for (int row = 0; row < count(); ++row) {
        const QRect rect = visualItemRect(item(row));
        // Rows run downwards, so the first clipped row after a whole one ends the search.
        if (rect.top() >= shown.top() && rect.bottom() <= shown.bottom())
            last = indexFromItem(item(row));
        else if (last.isValid())
            break;
    }
    // If no row fits whole, the first one is taken; the caller has ruled out an empty list.
    return last.isValid() ? last : indexFromItem(item(0));
}
