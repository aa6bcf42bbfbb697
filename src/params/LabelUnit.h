#pragma once

#include <QLabel>
#include <QString>

// The label every display rests on: fixed texts in black, device values in bold purple.
class TUserLabel : public QLabel {
    Q_OBJECT

public:
    TUserLabel(QWidget* AOwner, int Left1, int Top1);

    void SetText(const QString& value);
    void SetTextUser(const QString& value);

private:
    void ShowCaption(const QString& caption, bool bold, const QColor& colour);
    // Already in the style of a caption so shown, its own colour set.
    bool Shows(bool bold, const QColor& colour) const;
};
