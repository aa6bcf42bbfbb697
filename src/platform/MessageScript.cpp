/*
 * Puts one object between the program and the user: its constructor swaps in handlers for boxes,
 * beeps and dialogs, and its destructor puts the old ones back. Boxes and dialogs draw on separate
 * queues, while a beep only leaves a flag that the next box or dialog consumes.
 */
#include "MessageScript.h"

#include <utility>

namespace qx {

// The handlers capture this, so the object must stay where it is. The previous handlers are
// declared last in the class, so the queues and records already exist when the first handler goes
// live.
MessageScript::MessageScript()
    : previousMessage_(SetMessageHandler([this](const MessageRequest& r) { return OnMessage(r); }))
    , previousBeep_(SetBeepHandler([this] {
        ++beeps_;
        beepPending_ = true;
    }))
    , previousDialog_(
          SetDialogHandler([this](QDialog& dialog, const QString& title) { return OnDialog(dialog, title); }))
{
}

// Scripts that overlap must end in reverse order of creation; otherwise the later one would
// reinstall a handler whose script is gone.
MessageScript::~MessageScript()
{
    SetMessageHandler(std::move(previousMessage_));
    SetBeepHandler(std::move(previousBeep_));
    SetDialogHandler(std::move(previousDialog_));
}

void MessageScript::Answer(ModalResult answer)
{
    answers_.push_back(answer);
}

void MessageScript::AnswerDialog(DialogStep step)
{
    dialogSteps_.push_back(std::move(step));
}

QStringList MessageScript::Texts() const
{
    QStringList texts;
    for (const auto& message : messages_)
        texts.append(message.request.text);
    return texts;
}

void MessageScript::ClearRecords()
{
    messages_.clear();
    dialogs_.clear();
    beeps_ = 0;
    unscripted_ = 0;
    beepPending_ = false;
}

ModalResult MessageScript::OnMessage(const MessageRequest& request)
{
    // A notice takes no answer: it is only recorded.
    if (!request.modal) {
        messages_.push_back(Message{request, ModalResult::None, false, std::exchange(beepPending_, false)});
        return ModalResult::None;
    }
    // Reading the beep flag also resets it: after one beep and two boxes, only the first box has
    // afterBeep set.
    Message record{request, ModalResult::None, !answers_.empty(), std::exchange(beepPending_, false)};
    if (record.scripted) {
        record.answer = answers_.front();
        answers_.pop_front();
    } else {
        ++unscripted_;
        record.answer = fallback_.value_or(DefaultAnswer(request.buttons));
    }
    messages_.push_back(record);
    return record.answer;
}

int MessageScript::OnDialog(QDialog& dialog, const QString& title)
{
    beepPending_ = false;
    // Recorded before the step runs, so a dialog nested in the step comes after its parent.
    dialogs_.push_back(Dialog{title, 0, !dialogSteps_.empty()});
    // An index, not a reference: a nested dialog appends to dialogs_ and may move its elements.
    const std::size_t index = dialogs_.size() - 1;
    int result = 0;
    if (dialogSteps_.empty()) {
        ++unscripted_;
    } else {
        // Taken off the queue first: the step may itself run a nested dialog.
        DialogStep step = std::move(dialogSteps_.front());
        dialogSteps_.pop_front();
        result = step(dialog);
    }
    dialogs_[index].result = result;
    return result;
}

} // namespace qx
