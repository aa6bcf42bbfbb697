/*
 * Runs pending Qt events on request and counts the full passes in progress.
 */
#include "EventPump.h"

#include <QCoreApplication>

namespace qx {

namespace {
// A count, since a handler may pump again and the inner return must not end the outer pass.
int depth = 0;
}

void ProcessPendingEvents()
{
    ++depth;
    QCoreApplication::processEvents();
    --depth;
}

void ProcessEventsExceptInput()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool ProcessingPendingEvents()
{
    return depth > 0;
}

} // namespace qx
