#pragma once

#include <QSet>

class QKeyEvent;

namespace qx {

// The keys whose press a widget received and whose release is still to come. A handler that
// acts on a key's release asks here first: the release of a key pressed elsewhere (to answer
// a message box, choose a menu item or close a dialog that has gone since) is not its own.
class PressedKeys {
public:
    // Remembers a key pressed here (repeats of a held key change nothing).
    void Pressed(const QKeyEvent* event);
    // True when the release belongs to a press received here; the key is then forgotten.
    // Auto-repeated releases never count.
    bool Released(const QKeyEvent* event);
    // The widget lost the keyboard: a release that follows was not meant for it.
    void Clear() { keys_.clear(); }

private:
    QSet<int> keys_;
};

} // namespace qx
