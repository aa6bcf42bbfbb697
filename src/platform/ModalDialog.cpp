#include "ModalDialog.h"

#include "MessageBox.h"

#include <QDialog>
#include <QEventLoop>

namespace qx {

int ExecDialog(QDialog& dialog)
{
    // A copy: the handler may install another one while it runs.
    if (const DialogHandler handler = CurrentDialogHandler()) {
        const int result = handler(dialog, dialog.windowTitle());
        // Code that reads the dialog's result afterwards sees what the handler decided.
        dialog.setResult(result);
        return result;
    }
    return dialog.exec();
}

int ExecDialogLeavingOwnerOpen(QDialog& dialog)
{
    if (const DialogHandler handler = CurrentDialogHandler()) {
        const int result = handler(dialog, dialog.windowTitle());
        dialog.setResult(result);
        return result;
    }
    // A modal dialog blocks its owner, and the toolkit drops a close request to a blocked
    // window without a word.
    dialog.setWindowModality(Qt::NonModal);
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    dialog.show();
    // As a modal run would: the new window takes the keys.
    dialog.raise();
    dialog.activateWindow();
    if (dialog.isVisible())
        loop.exec(QEventLoop::DialogExec);
    return dialog.result();
}

} // namespace qx
