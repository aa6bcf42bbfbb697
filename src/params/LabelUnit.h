#pragma once

#include <QColor>
#include <QHash>
#include <QLabel>
#include <QSize>
#include <QString>

#include <optional>

// The label every display rests on: fixed texts in black, device values in bold purple.
class TUserLabel : public QLabel {
    Q_OBJECT

public:
    TUserLabel(QWidget* AOwner, int Left1, int Top1);

    void SetText(const QString& value);
    void SetTextUser(const QString& value);

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Style {
        bool bold;
        QColor colour;
    };

    void ShowCaption(const QString& caption, bool bold, const QColor& colour);
    // Already in the style of a caption so shown, its own colour set.
    bool Shows(bool bold, const QColor& colour) const;
    void FitText();

    // The style ShowCaption last gave the label; a font or palette change from elsewhere
    // forgets it. Asking the palette itself costs a look at the window's activation each time.
    std::optional<Style> style_;
    // The size each text took in the current font: a live value comes back to the same few
    // dozen texts, and laying one out again costs more than the rest of its update.
    QHash<QString, QSize> fitted_;
};
