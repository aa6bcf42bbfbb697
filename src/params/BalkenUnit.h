#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>

// One coloured bar of a level display; it keeps its bottom edge and grows upward.
class TBalken : public QWidget {
    Q_OBJECT

public:
    TBalken(QWidget* AOwner, int Left1, int Top1, int Width1, int Height1, const QColor& Color1);

    void Seth(int value);
    int Geth() const { return Fh; }
    // Where the bar of the height set stands, in its parent: it keeps its bottom edge and
    // grows upward, its top held at 0.
    QRect BarRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
    int Fh = 0;
    int FTop;
    int FHeight;
};
