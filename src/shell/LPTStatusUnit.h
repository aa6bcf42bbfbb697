#pragma once

#include <QString>

class QLabel;

// Panel 2: the port in use.
class TLPTStatus {
public:
    explicit TLPTStatus(QLabel* panel) : AOwner(panel) {}
    void Show(const QString& Text1);
    void Done();
    QString Text() const;

private:
    QLabel* AOwner;
};
