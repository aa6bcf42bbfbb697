/*
 * Pairs key presses with their releases through a set of key codes, ignoring auto-repeats in
 * between.
 */
#include "PressedKeys.h"

#include <QKeyEvent>

namespace qx {

void PressedKeys::Pressed(const QKeyEvent* event)
{
    if (!event->isAutoRepeat())
        keys_.insert(event->key());
}

bool PressedKeys::Released(const QKeyEvent* event)
{
    if (event->isAutoRepeat())
        return false;
    return keys_.remove(event->key());
}

} // namespace qx
