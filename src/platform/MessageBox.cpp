/*
 * Passes message boxes, notices and beeps to handlers installed at run time, so callers need no
 * widgets. Each handler sits in a function-local static that its setter exchanges, handing the old
 * one back for a later restore. Without a message handler, MessageDlg answers through
 * DefaultAnswer and a notice is dropped.
 */
#include "MessageBox.h"

#include <utility>

namespace qx {

namespace {

MessageHandler& CurrentHandler()
{
    // Built at the first call, so a handler can be installed even during static initialisation.
    static MessageHandler handler;
    return handler;
}

BeepHandler& CurrentBeep()
{
    static BeepHandler handler;
    return handler;
}

DialogHandler& DialogHandlerSlot()
{
    static DialogHandler handler;
    return handler;
}

} // namespace

// The order of the tests decides: No with Cancel gives Cancel, and Help alone gives None.
ModalResult DefaultAnswer(unsigned buttons)
{
    if (buttons & Btn::Yes)
        return ModalResult::Yes;
    if (buttons & Btn::OK)
        return ModalResult::OK;
    if (buttons & Btn::Cancel)
        return ModalResult::Cancel;
    if (buttons & Btn::No)
        return ModalResult::No;
    return ModalResult::None;
}

ModalResult MessageDlg(const QString& text, MsgType type, unsigned buttons, int helpContext)
{
    const MessageRequest request{text, type, buttons, helpContext};
    // A copy: a handler may install another one while its box is open.
    if (const MessageHandler handler = CurrentHandler())
        return handler(request);
    return DefaultAnswer(buttons);
}

void ShowNotice(const QString& text, MsgType type)
{
    MessageRequest request{text, type, Btn::OK, 0};
    request.modal = false;
    // The handler's result is ignored, as a notice has no answer.
    if (const MessageHandler handler = CurrentHandler())
        handler(request);
}

void Beep()
{
    if (const BeepHandler handler = CurrentBeep())
        handler();
}

MessageHandler SetMessageHandler(MessageHandler handler)
{
    return std::exchange(CurrentHandler(), std::move(handler));
}

BeepHandler SetBeepHandler(BeepHandler handler)
{
    return std::exchange(CurrentBeep(), std::move(handler));
}

DialogHandler SetDialogHandler(DialogHandler handler)
{
    return std::exchange(DialogHandlerSlot(), std::move(handler));
}

const DialogHandler& CurrentDialogHandler()
{
    return DialogHandlerSlot();
}

} // namespace qx
