#include "EventPump.h"

#include <QCoreApplication>

namespace qx {

namespace {
int depth = 0;
}

void ProcessPendingEvents()
{
    ++depth;
    QCoreApplication::processEvents();
    --depth;
}

bool ProcessingPendingEvents()
{
    return depth > 0;
}

} // namespace qx
