#include "ComboBoxUnit.h"

#include "settings/InitUnit.h"

#include <QKeyEvent>

namespace {

bool IsAnswerKey(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    default: return false;
    }
}

} // namespace

TComboBoxPort::TComboBoxPort(QWidget* AOwner, int Left1, int Top1, int Width1, int Heigth1,
                             const IPortSettings& settings, TNotifyEvent Changed)
    : QComboBox(AOwner)
{
    setGeometry(Left1, Top1, Width1, Heigth1);
    // Typed text is no choice: one of the five entries is always selected.
    setEditable(false);
    for (int index = 0; index < kPortCount; ++index)
        addItem(PortName(index));
    setCurrentIndex(SafePortIndex(settings.GetPortIndex()));
    connect(this, &QComboBox::currentIndexChanged, this, [Changed = std::move(Changed)] {
        if (Changed)
            Changed();
    });
}

void TComboBoxPort::SetKeyHandlers(TNotifyEvent Accept, TNotifyEvent Abort)
{
    accept_ = std::move(Accept);
    abort_ = std::move(Abort);
}

void TComboBoxPort::keyPressEvent(QKeyEvent* event)
{
    if (IsAnswerKey(event) && (accept_ || abort_)) {
        pressedKeys_.Pressed(event);
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TComboBoxPort::keyReleaseEvent(QKeyEvent* event)
{
    // As in the address field, the dialog answers on the release; the release of a key that
    // was pressed elsewhere (the menu item that opened the dialog) is not an answer.
    if (!IsAnswerKey(event) || !pressedKeys_.Released(event)) {
        QComboBox::keyReleaseEvent(event);
        return;
    }
    event->accept();
    const TNotifyEvent& handler = event->key() == Qt::Key_Escape ? abort_ : accept_;
    if (handler)
        handler();
}

void TComboBoxPort::focusOutEvent(QFocusEvent* event)
{
    pressedKeys_.Clear();
    QComboBox::focusOutEvent(event);
}
