/*
 * Shows a dump in a window while it is being read, and copies or saves the text. The first
 * activation queues FormActivate, which runs DumpText::Run in the GUI thread and feeds the memo
 * through DumpProgress. Events are handled during that run, so the window can be closed or freed
 * in the middle of it; stop_ and a QPointer carry this news back to the loop. The final state,
 * complete, stopped or failed, sets the title and decides whether SaveAs writes anything.
 */
#include "service/DumpUnit.h"

#include "link/QXSendReceiveUtil.h"
#include "platform/EventPump.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "platform/RegularFile.h"
#include "service/DumpText.h"
#include "service/FixedFont.h"
#include "service/ServiceProgress.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QStandardPaths>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QVBoxLayout>

#include <string_view>

namespace {

constexpr std::int32_t kFlashDump = DumpText::kFlashDump;

// One folder shared by all dump windows, kept until the program ends. Handing out a reference lets
// SaveFolder and SetSaveFolder write to it directly.
QString& LastSaveFolder()
{
    static QString folder;
    return folder;
}

// Lines go into the memo as they come; closing the window (or freeing it) stops the dump.
class DumpProgress final : public IServiceProgress {
public:
    DumpProgress(const QPointer<TDump>& window, QPlainTextEdit* memo, const bool& stop)
        : window_(window)
        , memo_(memo)
        , stop_(stop)
    {
    }
    void Step(int, std::uint16_t) override {}
    void Line(const QString& line) override
    {
        // The memo is a child of the window and goes with it, so the window pointer answers for
        // both.
        if (window_)
            memo_->appendPlainText(line);
    }
    // The order matters: stop_ refers to a member of the window and may be read only while the
    // window exists.
    bool StopRequested() override { return !window_ || stop_; }

private:
    // References, not copies, so that changes made during the run are seen. The QPointer is a
    // local of FormActivate and outlives this object.
    const QPointer<TDump>& window_;
    QPlainTextEdit* memo_;
    const bool& stop_;
};

} // namespace

TDump::TDump(QWidget* owner, TSendReceive& link)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , link_(link)
{
    setWindowTitle(QCoreApplication::translate("DumpUnit", "Dump"));
    // Set before the move below, which takes half of this size from the screen's centre.
    setFixedSize(kWidth, kHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Replaces the memo's built-in menu with the window's own.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this, &TDump::ShowContextMenu);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);

    // On the window, so the keys work wherever the focus is.
    copyAction_ = new QAction(QCoreApplication::translate("DumpUnit", "Kopieren"), this);
    copyAction_->setShortcut(QKeySequence::Copy);
    copyAction_->setShortcutContext(Qt::WindowShortcut);
    connect(copyAction_, &QAction::triggered, this, &TDump::Copy);
    saveAction_ = new QAction(QCoreApplication::translate("DumpUnit", "Speichern unter…"), this);
    saveAction_->setShortcut(QKeySequence::Save);
    saveAction_->setShortcutContext(Qt::WindowShortcut);
    connect(saveAction_, &QAction::triggered, this, [this] { SaveAs(); });
    addAction(copyAction_);
    addAction(saveAction_);
}

TDump::~TDump() = default;

bool TDump::event(QEvent* event)
{
    // started_ is set here and not in the timer call, so a second activation before the timer
    // fires queues no second dump. The window is the timer's context: if it is destroyed first,
    // the call is dropped.
    if (event->type() == QEvent::WindowActivate && !started_) {
        started_ = true;
        // After the activation is through, so the window is drawn before the first request.
        QTimer::singleShot(0, this, &TDump::FormActivate);
    }
    return QDialog::event(event);
}

// Closing the window by its button or by Escape ends up here through QDialog's reject().
void TDump::done(int result)
{
    // The loop notices after its current request; the window is not freed before the
    // modal run that owns it has returned.
    stop_ = true;
    // A request still waiting for a device that does not answer stops waiting too.
    if (running_)
        link_.Abbruch = true;
    QDialog::done(result);
}

void TDump::FormActivate()
{
    // stop_ is already set when the window was closed between its activation and the timer; no
    // request is sent then.
    if (running_ || stop_)
        return;
    // Also set for a direct call, so that a later activation does not start the dump again.
    started_ = true;
    running_ = true;
    QPalette white = Memo1->palette();
    white.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(white);
    Memo1->setFont(ServiceFonts::FixedPitchFont(QStringLiteral("Courier")));
    QPointer<TDump> self(this);
    // Paints the empty window before the first request. A handler may free the window here, hence
    // the check that follows.
    qx::ProcessPendingEvents();
    if (!self)
        return;

    // The link lets the window process events between requests: it may be closed meanwhile,
    // or freed, and is touched only while it still exists.
    DumpProgress progress(self, Memo1, stop_);
    const DumpText::Result result = DumpText::Run(link_, Fcmd, progress);
    // The window was freed during the run: no member may be touched from here on, not even to
    // reset running_.
    if (!self)
        return;
    // Cleared before MarkIncomplete shows its message, so closing the window from then on leaves
    // the link's Abbruch alone.
    running_ = false;
    complete_ = result.Complete();
    // A long dump looks the same running and finished; the title tells them apart.
    if (complete_)
        setWindowTitle(QCoreApplication::translate("DumpUnit", "Dump (fertig)"));
    else if (result.stopped)
        setWindowTitle(QCoreApplication::translate("DumpUnit", "Dump (abgebrochen)"));
    if (result.fehler)
        MarkIncomplete(result);
}

// The memo ends with a line that says so, and the title too: a copy of the text carries the
// mark with it.
void TDump::MarkIncomplete(const DumpText::Result& result)
{
    // Kept in a member because SaveAs gives it later as the reason for its refusal. It ends with
    // the address as four digits, such as "001A".
    incompleteText_ = QCoreApplication::translate("DumpUnit", "Verbindungsfehler zum Quietrix bei Adresse ") +
                      DumpText::Hex4(result.failedAddress);
    Memo1->appendPlainText(QCoreApplication::translate("DumpUnit", "*** Dump unvollständig: ") +
                           incompleteText_ + QStringLiteral(" ***"));
    setWindowTitle(QCoreApplication::translate("DumpUnit", "Dump (unvollständig)"));
    qx::Beep();
    qx::MessageDlg(incompleteText_ +
                       QCoreApplication::translate("DumpUnit", " - der Dump ist unvollständig."),
                   qx::MsgType::Error, qx::Btn::OK);
}

QString TDump::SaveFolder()
{
    QString& folder = LastSaveFolder();
    if (folder.isEmpty()) {
        // Qt can name a documents folder that does not exist, so it is checked and the home folder
        // stands in. The choice is stored through the reference and holds until another folder is
        // set.
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        folder = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    }
    return folder;
}

void TDump::SetSaveFolder(const QString& folder)
{
    LastSaveFolder() = folder;
}

QString TDump::FileName() const
{
    // Every command other than the flash dump gets the memory name.
    return Fcmd == kFlashDump ? QStringLiteral("FlashDump.txt") : QStringLiteral("MemoryDump.txt");
}

void TDump::Copy()
{
    // Taken through the selection's fragment because QTextCursor::selectedText() would separate
    // the lines with U+2029 instead of line feeds.
    const QString selected = Memo1->textCursor().selection().toPlainText();
    QGuiApplication::clipboard()->setText(selected.isEmpty() ? Memo1->toPlainText() : selected);
}

QMenu* TDump::CreateContextMenu()
{
    auto* menu = new QMenu(this);
    // The menu borrows the window's two actions and does not own them, so they and their shortcuts
    // survive when it is deleted.
    menu->addAction(copyAction_);
    menu->addAction(saveAction_);
    saveAction_->setEnabled(complete_);
    return menu;
}

void TDump::ShowContextMenu(const QPoint& pos)
{
    QMenu* menu = CreateContextMenu();
    // popup() returns at once, so the menu has to free itself. Otherwise one menu per right click
    // would pile up as children of the window.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(Memo1->mapToGlobal(pos));
}

bool TDump::SaveAs()
{
    if (!complete_) {
        // Without a recorded failure the dump is still running, was stopped or has not begun; with
        // one, the message quotes the failed address.
        const QString why = incompleteText_.isEmpty()
                                ? QCoreApplication::translate("DumpUnit", "Der Dump ist noch nicht fertig")
                                : QCoreApplication::translate("DumpUnit", "Der Dump ist unvollständig (") +
                                      incompleteText_ + QLatin1Char(')');
        qx::MessageDlg(why + QCoreApplication::translate("DumpUnit", " und wird nicht gespeichert."),
                       qx::MsgType::Error, qx::Btn::OK);
        return false;
    }
    QFileDialog dialog(this, QCoreApplication::translate("DumpUnit", "Speichern unter"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters({QCoreApplication::translate("DumpUnit", "Textdateien (*.txt)"),
                           QCoreApplication::translate("DumpUnit", "Alle Dateien (*)")});
    // Added to a name typed without a suffix: "flash" becomes "flash.txt".
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setDirectory(SaveFolder());
    dialog.selectFile(FileName());
    if (qx::ExecDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString path = dialog.selectedFiles().constFirst();
    // toPlainText() puts line feeds between the lines but none after the last. With the one added
    // here the file has the same bytes as DumpText::FileText gives for these lines.
    const QByteArray text = Memo1->toPlainText().toUtf8() + '\n';
    // A device or FIFO picked in the dialog is never replaced.
    const qx::WriteOutcome written =
        qx::WriteAtomically(QFile::encodeName(path).toStdString(),
                            std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    if (written != qx::WriteOutcome::Ok) {
        const QString text =
            written == qx::WriteOutcome::NotRegular
                ? QCoreApplication::translate(
                      "DumpUnit", "Die Datei \"%1\" ist keine gewöhnliche Datei und bleibt unberührt.")
                : QCoreApplication::translate("DumpUnit",
                                              "Die Datei \"%1\" konnte nicht geschrieben werden.");
        qx::MessageDlg(text.arg(path), qx::MsgType::Error, qx::Btn::OK);
        return false;
    }
    // Remembered only after a successful write; a cancelled dialog or a failed write leaves the
    // folder as it was.
    SetSaveFolder(QFileInfo(path).absolutePath());
    return true;
}
