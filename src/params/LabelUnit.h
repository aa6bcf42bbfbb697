#pragma once

#include <QLabel>
#include <QString>

#include <memory>

namespace qx {
class ValueAnnouncer;
}

// The label every display rests on: fixed texts in black, device values in bold purple.
class TUserLabel : public QLabel {
    Q_OBJECT

public:
    TUserLabel(QWidget* AOwner, int Left1, int Top1);
    ~TUserLabel() override;

    void SetText(const QString& value);
    void SetTextUser(const QString& value);

    // This label shows the value the caption label names ("Pegel(mV):" and "47"): a screen
    // reader finds the caption as its label.
    void CaptionedBy(QLabel* caption);
    // The same for a live number: heard as a value from minimum to maximum named by the
    // caption, its changes told at a reader's pace.
    void CaptionedBy(QLabel* caption, double minimum, double maximum);

private:
    void ShowCaption(const QString& caption, bool bold, const QColor& colour);
    // Already in the style of a caption so shown, its own colour set.
    bool Shows(bool bold, const QColor& colour) const;

    std::unique_ptr<qx::ValueAnnouncer> announcer_;
};
