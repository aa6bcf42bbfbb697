#pragma once

#include <QKeyEvent>

#include <deque>
#include <functional>
#include <memory>

namespace qx {

// Keeps a widget's key presses in order. A control's change may start a device exchange,
// and the link lets the window process events while it runs; a key pressed meanwhile would
// reach the widget while it is still inside the handling of the earlier key, whose remaining
// steps would then undo it. Such a key waits and is handled right after the earlier one.
class KeyOrder {
public:
    using Handler = std::function<void(QKeyEvent*)>;

    // Hands event to handle now, or after the key being handled when one is.
    void Press(QKeyEvent* event, const Handler& handle);

private:
    bool handling_ = false;
    std::deque<std::unique_ptr<QKeyEvent>> waiting_;
};

} // namespace qx
