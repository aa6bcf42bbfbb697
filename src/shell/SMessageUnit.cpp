#include "SMessageUnit.h"

#include "platform/EventPump.h"

#include <QLabel>

void TSMessage::Show(const QString& Text1)
{
    AOwner->setText(Text1);
    AOwner->repaint();
    qx::ProcessPendingEvents();
}

void TSMessage::Done()
{
    Show(QString());
}

QString TSMessage::Text() const
{
    return AOwner->text();
}
