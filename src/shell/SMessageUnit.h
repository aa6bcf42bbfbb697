#pragma once

#include <QString>

class QLabel;

// Panel 0: free message text. Shown texts are painted at once, even inside a long operation.
class TSMessage {
public:
    explicit TSMessage(QLabel* panel) : AOwner(panel) {}
    void Show(const QString& Text1);
    void Done();
    QString Text() const;

private:
    QLabel* AOwner;
};
