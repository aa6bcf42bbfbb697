/*
 * Runs keys through the handler one at a time, queueing nested ones.
 */
#include "KeyOrder.h"

namespace qx {

void KeyOrder::Press(QKeyEvent* event, const Handler& handle)
{
    if (handling_) {
        // Cloned because Qt's own event ends with its delivery, before the queue is drained.
        waiting_.emplace_back(event->clone());
        event->accept();
        return;
    }
    handling_ = true;
    handle(event);
    while (!waiting_.empty()) {
        const std::unique_ptr<QKeyEvent> next = std::move(waiting_.front());
        waiting_.pop_front();
        handle(next.get());
    }
    handling_ = false;
}

} // namespace qx
