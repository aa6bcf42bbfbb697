#pragma once

#include <QColor>
#include <QHash>
#include <QLabel>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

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
    // reader finds the caption as its label, also where one caption stands before two values.
    void CaptionedBy(QLabel* caption);
    // The same for a live number: heard as a value from minimum to maximum named by the
    // caption, its changes told at a reader's pace. It is laid out and drawn the cheap way
    // (see DrawsDigitsItself), since it shows a new value ten times a second.
    void CaptionedBy(QLabel* caption, double minimum, double maximum);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Style {
        bool bold;
        QColor colour;
    };

    void ShowCaption(const QString& caption, bool bold, const QColor& colour);
    // Already in the style of a caption so shown, its own colour set.
    bool Shows(bool bold, const QColor& colour) const;
    void FitText();
    void Take(const QSize& fit);
    // The text under which the size of the text shown is remembered.
    QString FitKey();
    // Whether this paint may leave out the label's general text layout.
    bool DrawsDigitsItself() const;
    // A live number fills its background with its area's own colour where that is the same
    // plain colour: Qt then repaints the number alone, not the window part beneath it. Decided
    // when colours, style or parent change (the first value brings its colour), not per value.
    void FillLikeItsArea();

    // The style ShowCaption last gave the label; a font or palette change from elsewhere
    // forgets it. Asking the palette itself costs a look at the window's activation each time.
    std::optional<Style> style_;
    // The size each text took in the current font: a live value comes back to the same few
    // dozen texts, and laying one out again costs more than the rest of its update.
    QHash<QString, QSize> fitted_;
    // A live number's font draws every digit at one advance and without shaping, so a
    // number takes the size of any other with as many digits: "734" is remembered as "000".
    // Known again with every new font.
    bool liveNumber_ = false;
    std::optional<bool> evenDigits_;

    std::unique_ptr<qx::ValueAnnouncer> announcer_;
};
