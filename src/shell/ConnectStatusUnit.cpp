/*
 * Sets, clears and reads back the text of one status label.
 */
#include "ConnectStatusUnit.h"

#include <QLabel>

void TConnectStatus::Show(const QString& Text1)
{
    AOwner->setText(Text1);
}

void TConnectStatus::Done()
{
    AOwner->clear();
}

QString TConnectStatus::Text() const
{
    return AOwner->text();
}
