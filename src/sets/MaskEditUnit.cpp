#include "MaskEditUnit.h"

#include "platform/MessageBox.h"
#include "sets/TextHelpers.h"

#include <exception>

#include <QFocusEvent>
#include <QKeyEvent>

namespace {

constexpr int kVkReturn = 13;
constexpr int kVkEscape = 27;
constexpr int kVkDelete = 46;

} // namespace

int WindowsKeyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return kVkReturn;
    case Qt::Key_Escape: return kVkEscape;
    case Qt::Key_Delete: return kVkDelete;
    default: return qtKey;
    }
}

TEditFeld::TEditFeld(QWidget* AOwner, int Left1, int Top1, int Width1, int Heigth1, const QString& Mask,
                     TNotifyEvent Accept1, TNotifyEvent Abort1)
    : qx::TMaskEdit(AOwner)
    , Accept(std::move(Accept1))
    , Abort(std::move(Abort1))
{
    setGeometry(Left1, Top1, Width1, Heigth1);
    SetEditMask(Mask);
}

void TEditFeld::FormKeyUp(int key)
{
    if (key == kVkReturn && Accept)
        Accept(this);
    else if (key == kVkEscape && Abort)
        Abort(this);
}

void TEditFeld::keyPressEvent(QKeyEvent* event)
{
    pressedKeys_.Pressed(event);
    qx::TMaskEdit::keyPressEvent(event);
}

void TEditFeld::keyReleaseEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat()) {
        qx::TMaskEdit::keyReleaseEvent(event);
        return;
    }
    // The Enter that chose "Neuen Eintrag hinzufügen" in a menu, or the Escape that closed the
    // field's own context menu, ends with a release here; only a key pressed here counts.
    if (pressedKeys_.Released(event))
        FormKeyUp(WindowsKeyCode(event->key()));
    // Taken here, so the release does not reach the dialog's own key handler too.
    event->accept();
}

void TEditFeld::focusOutEvent(QFocusEvent* event)
{
    pressedKeys_.Clear();
    qx::TMaskEdit::focusOutEvent(event);
}

void TEditFeld::focusInEvent(QFocusEvent* event)
{
    qx::TMaskEdit::focusInEvent(event);
    // Whatever brings the focus here (also the dialog opening), typing replaces the whole
    // text; only a click places the cursor.
    if (event->reason() != Qt::MouseFocusReason)
        selectAll();
}

QString FieldResult(const TEditFeld& field, bool& fehlerfrei)
{
    try {
        const QString result = StripBlanks(field.Text());
        fehlerfrei = true;
        return result;
    } catch (const std::exception& error) {
        fehlerfrei = false;
        qx::MessageDlg(QString::fromLocal8Bit(error.what()) + QStringLiteral(" --Main--"), qx::MsgType::Error,
                       qx::Btn::OK);
        return {};
    }
}
