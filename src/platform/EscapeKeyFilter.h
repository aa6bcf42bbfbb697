#pragma once

#include <QObject>

namespace qx {

// Notices an Escape press anywhere in the program, whichever widget has the focus, so a long
// operation that only processes pending events now and then can ask whether the user wants
// to stop. Watches the application object while it lives; needs a QCoreApplication.
class EscapeKeyFilter final : public QObject {
    Q_OBJECT
public:
    explicit EscapeKeyFilter(QObject* parent = nullptr);

    // Whether Escape was pressed since the last call.
    bool TakeEscapePress();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A flag, not a count: the application filter sees a key event once for each widget it
    // propagates to.
    bool pressed_ = false;
};

} // namespace qx
