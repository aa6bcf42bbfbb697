/*
 * Paints messages at once and keeps hints off a result; ShowResult sets result_ last because Show
 * clears it.
 */
#include "SMessageUnit.h"

#include "platform/EventPump.h"

#include <QLabel>

void TSMessage::Show(const QString& Text1)
{
    result_ = false;
    TPanelText::Show(Text1);
    AOwner->repaint();
    qx::ProcessPendingEvents();
}

void TSMessage::ShowResult(const QString& Text1)
{
    Show(Text1);
    result_ = true;
}

void TSMessage::ShowHint(const QString& hint)
{
    if (!result_)
        TPanelText::Show(hint);
}
