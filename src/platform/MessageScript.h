#pragma once

#include "MessageBox.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace qx {

// An answering script for headless runs: while it lives, every message box, beep and modal
// dialog of the program comes here instead of to the screen. It records each of them and
// answers from the queues the test filled; when a queue is empty it falls back to a default
// answer and counts that, so a test can insist that every box was foreseen.
class MessageScript final {
public:
    struct Message {
        MessageRequest request;
        ModalResult answer = ModalResult::None;
        bool scripted = false;  // answered from the queue, not by the fallback
        bool afterBeep = false; // a beep sounded since the previous box or dialog
    };
    struct Dialog {
        QString title;
        int result = 0;
        bool scripted = false;
    };
    // Does with the dialog what the user would (fill fields, click a button) and gives the
    // dialog's result. The dialog is not shown unless the step shows it.
    using DialogStep = std::function<int(QDialog& dialog)>;

    // Installs itself; the handlers installed before come back on destruction.
    MessageScript();
    ~MessageScript();
    MessageScript(const MessageScript&) = delete;
    MessageScript& operator=(const MessageScript&) = delete;

    // Queue the answer to the next box.
    void Answer(ModalResult answer);
    // Queue the handling of the next dialog. A dialog that finds no step is cancelled
    // (QDialog::Rejected).
    void AnswerDialog(DialogStep step);

    // The answer to a box when the queue is empty; without one, DefaultAnswer of its buttons.
    void SetFallbackAnswer(std::optional<ModalResult> answer) { fallback_ = answer; }

    const std::vector<Message>& Messages() const { return messages_; }
    QStringList Texts() const;
    const std::vector<Dialog>& Dialogs() const { return dialogs_; }
    int Beeps() const { return beeps_; }
    // Boxes and dialogs that found their queue empty.
    int Unscripted() const { return unscripted_; }
    // Answers queued but not used (yet).
    std::size_t PendingAnswers() const { return answers_.size() + dialogSteps_.size(); }

    // Forget the records, keep the queues.
    void ClearRecords();

private:
    ModalResult OnMessage(const MessageRequest& request);
    int OnDialog(QDialog& dialog, const QString& title);

    std::deque<ModalResult> answers_;
    std::deque<DialogStep> dialogSteps_;
    std::optional<ModalResult> fallback_;
    std::vector<Message> messages_;
    std::vector<Dialog> dialogs_;
    int beeps_ = 0;
    int unscripted_ = 0;
    bool beepPending_ = false;

    MessageHandler previousMessage_;
    BeepHandler previousBeep_;
    DialogHandler previousDialog_;
};

} // namespace qx
