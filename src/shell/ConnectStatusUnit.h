#pragma once

#include <QString>

class QLabel;

// Panel 1: connection state ("Dateimodus", "KEINE VERBINDUNG", "VERBINDUNG HERGESTELLT").
class TConnectStatus {
public:
    explicit TConnectStatus(QLabel* panel) : AOwner(panel) {}
    void Show(const QString& Text1);
    void Done();
    QString Text() const;

private:
    QLabel* AOwner;
};
