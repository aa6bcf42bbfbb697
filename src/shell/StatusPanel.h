#pragma once

#include <QLabel>

// A status-bar panel: one line of text in a sunken frame. A text longer than the panel, as in
// a window narrower than its design, ends in "…" instead of being cut off at the edge, and
// shows whole as the tooltip; a text that fits is drawn as the label draws it.
class StatusPanel final : public QLabel {
    Q_OBJECT
public:
    StatusPanel(QWidget* parent, Qt::Alignment alignment);

    // Whether the text is cut short in the panel's present width.
    bool Elided() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the label puts its text: inside the frame, indented at the side it is aligned to.
    QRect TextArea() const;
};
