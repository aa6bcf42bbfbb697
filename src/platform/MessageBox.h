#pragma once

#include <QString>

#include <functional>

class QDialog;

namespace qx {

// Every message box of the program goes through MessageDlg. The GUI installs a handler that
// shows a real box with German buttons; tests install an answering script instead.
enum class MsgType { Warning, Error, Information, Confirmation, Custom };

namespace Btn {
inline constexpr unsigned Yes = 1u << 0;
inline constexpr unsigned No = 1u << 1;
inline constexpr unsigned OK = 1u << 2;
inline constexpr unsigned Cancel = 1u << 3;
inline constexpr unsigned Help = 1u << 4;
} // namespace Btn

enum class ModalResult { None = 0, OK = 1, Cancel = 2, Yes = 6, No = 7 };

struct MessageRequest {
    QString text;
    MsgType type = MsgType::Information;
    unsigned buttons = Btn::OK;
    int helpContext = 0;
    // A notice stays on screen without holding up the program; it has no answer.
    bool modal = true;
};

using MessageHandler = std::function<ModalResult(const MessageRequest&)>;
using BeepHandler = std::function<void()>;

// Shows a modal message box and gives the button the user pressed.
ModalResult MessageDlg(const QString& text, MsgType type, unsigned buttons, int helpContext = 0);

// Shows a box that does not wait for its OK: for a hint given while an operation runs on,
// which must not be held up by a modal box. A notice still open is replaced.
void ShowNotice(const QString& text, MsgType type);

// The system's default beep.
void Beep();

// Install a handler; returns the one installed before. A null handler answers every box with
// the first of Yes, OK, Cancel, No it offers, and beeps silently.
MessageHandler SetMessageHandler(MessageHandler handler);
BeepHandler SetBeepHandler(BeepHandler handler);

// The answer a box gets when nobody is there to press a button: the first of Yes, OK, Cancel,
// No it offers; None when it offers none of them.
ModalResult DefaultAnswer(unsigned buttons);

// Modal dialogs share the seam: qx::ExecDialog (widgets part) hands every dialog to this
// handler when one is installed instead of running it. The handler gets the dialog (not
// shown) and its window title and gives the dialog's result (QDialog::Accepted, Rejected,
// or a done() code). It lives here, without widgets, so one script answers boxes and dialogs.
using DialogHandler = std::function<int(QDialog& dialog, const QString& title)>;
DialogHandler SetDialogHandler(DialogHandler handler);
const DialogHandler& CurrentDialogHandler();

} // namespace qx
