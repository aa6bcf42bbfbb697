#include "SMessageUnit.h"

#include "platform/EventPump.h"

#include <QLabel>

void TSMessage::Show(const QString& Text1)
{
    TPanelText::Show(Text1);
    AOwner->repaint();
    qx::ProcessPendingEvents();
}
