/*
 * Gives service commands access to the main window by forwarding calls to its link, status bar,
 * poll timer and model. It also locks the window's input while a command runs: the outermost
 * LockInput(true) records and disables the menu actions, disables the central widget and installs
 * an event filter, and the matching last LockInput(false) undoes this.
 */
#include "shell/MainServiceHost.h"

#include "platform/MessageBox.h"
#include "shell/MainUnit.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>

TMainServiceHost::TMainServiceHost(TMainForm& window)
    : QObject(&window)
    , window_(window)
{
}

QWidget* TMainServiceHost::Owner()
{
    return &window_;
}

TSendReceive& TMainServiceHost::Link()
{
    return window_.Link();
}

IStatusBar& TMainServiceHost::StatusBar()
{
    return window_.Status();
}

IPollTimer& TMainServiceHost::PollTimer()
{
    return window_;
}

void TMainServiceHost::ShowResult(const QString& text)
{
    window_.Status().SMessage->ShowResult(text);
}

void TMainServiceHost::VerbindungClearMsg()
{
    window_.VerbindungClearMsg();
}

void TMainServiceHost::ShowProgramVersion(const QString& text)
{
    // toInt gives 0 for text that is not a number.
    window_.Model().ShowProgramVersion(text.toInt());
}

void TMainServiceHost::ShowSerialNumber(const QString& text)
{
    window_.Model().SerialNumberWritten(text.toInt(), text);
}

void TMainServiceHost::CollectActions(const QList<QAction*>& actions)
{
    for (QAction* action : actions) {
        // States are recorded for the whole menu tree before LockInput disables anything, so
        // entries that were already disabled stay so after the unlock.
        lockedActions_.emplace_back(action, action->isEnabled());
        if (QMenu* menu = action->menu())
            CollectActions(menu->actions());
    }
}

// Menus (and their shortcuts), the tree and the control panels take no input, the window
// cannot be closed and its context menu does not open while a service command runs.
void TMainServiceHost::LockInput(bool locked)
{
    if (locked) {
        // Calls nest: lock, lock, unlock, unlock takes the depth through 1, 2, 1, 0, and just the
        // first and last touch the window.
        if (lockDepth_++ > 0)
            return;
        lockedActions_.clear();
        CollectActions(window_.menuBar()->actions());
        for (auto& [action, enabled] : lockedActions_)
            action->setEnabled(false);
        window_.centralWidget()->setEnabled(false);
        window_.installEventFilter(this);
        return;
    }
    // An unlock without a lock is ignored, so the depth cannot go negative.
    if (lockDepth_ == 0 || --lockDepth_ > 0)
        return;
    window_.removeEventFilter(this);
    window_.centralWidget()->setEnabled(true);
    for (auto& [action, enabled] : lockedActions_) {
        // The QPointer is null if the action was deleted during the lock. Restoring overwrites any
        // enabled state set on these actions in the meantime.
        if (action)
            action->setEnabled(enabled);
    }
    lockedActions_.clear();
}

QString TMainServiceHost::CloseRefusedText()
{
    return QCoreApplication::translate(
        "MainServiceHost",
        "Ein Servicebefehl läuft noch; das Programm kann erst nach seinem Ende beendet werden.\r"
        "Tests, Vergleiche, Seriennummer, Programmübertragung und Dump brechen Sie mit der Escape-Taste ab.");
}

bool TMainServiceHost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_ && (event->type() == QEvent::Close || event->type() == QEvent::ContextMenu)) {
        // Close events start out accepted, so returning true alone would still let the window
        // close.
        event->ignore();
        // A notice, not a question: the command runs on while it shows.
        if (event->type() == QEvent::Close)
            qx::ShowNotice(CloseRefusedText(), qx::MsgType::Information);
        return true;
    }
    return QObject::eventFilter(watched, event);
}
