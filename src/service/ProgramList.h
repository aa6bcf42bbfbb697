#pragma once

#include <QListWidget>

// The list of program files. No row is current until the user picks one, and the first key
// then goes where it says: Down, Home and Page Up to the first row, Up and End to the last,
// Page Down to the last row shown whole. (A list without a current row otherwise takes every
// key to the first row.)
class ProgramList final : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    QModelIndex LastRowShownWhole() const;
};
