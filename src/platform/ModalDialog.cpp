#include "ModalDialog.h"

#include "MessageBox.h"

#include <QDialog>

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

} // namespace qx
