#include "service/DumpUnit.h"

#include "link/QXSendReceiveUtil.h"
#include "platform/EventPump.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "service/FixedFont.h"

#include <QEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSaveFile>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr std::int32_t kFlashDump = 6;

QString Hex4(std::uint16_t value)
{
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace

TDump::TDump(QWidget* owner, TSendReceive& link)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), link_(link)
{
    setWindowTitle(QStringLiteral("Dump"));
    setFixedSize(kWidth, kHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this, &TDump::ShowContextMenu);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);
}

TDump::~TDump() = default;

bool TDump::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && !started_) {
        started_ = true;
        // After the activation is through, so the window is drawn before the first request.
        QTimer::singleShot(0, this, &TDump::FormActivate);
    }
    return QDialog::event(event);
}

void TDump::done(int result)
{
    // The loop notices after its current request; the window is not freed before the
    // modal run that owns it has returned.
    stop_ = true;
    QDialog::done(result);
}

// A line: the start address, then up to eight values; a failed request ends line and dump,
// its value (0000) included.
void TDump::FormActivate()
{
    if (running_ || stop_)
        return;
    started_ = true;
    running_ = true;
    QPalette white = Memo1->palette();
    white.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(white);
    Memo1->setFont(ServiceFonts::FixedPitchFont(QStringLiteral("Courier")));
    QPointer<TDump> self(this);
    qx::ProcessPendingEvents();
    if (!self)
        return;

    std::uint16_t address = 0;
    bool fehler = false;
    for (int line = 0; line < kLines && !fehler && !stop_; ++line) {
        QString text = Hex4(address) + QLatin1Char(':');
        for (int i = 0; i < kValuesPerLine; ++i) {
            const std::uint16_t value = link_.QX_Function(static_cast<std::uint16_t>(Fcmd), address, fehler);
            // The link let the window process events: it may have been closed, or freed.
            if (!self)
                return;
            address = static_cast<std::uint16_t>(address + (Fcmd == kFlashDump ? 2 : 1));
            text += QLatin1Char(' ') + Hex4(value);
            if (fehler || stop_)
                break;
        }
        Memo1->appendPlainText(text);
    }
    running_ = false;
}

QMenu* TDump::CreateContextMenu()
{
    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("Speichern unter…"), this, [this] { SaveAs(); });
    return menu;
}

void TDump::ShowContextMenu(const QPoint& pos)
{
    QMenu* menu = CreateContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(Memo1->mapToGlobal(pos));
}

bool TDump::SaveAs()
{
    QFileDialog dialog(this, QStringLiteral("Speichern unter"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters({QStringLiteral("Textdateien (*.txt)"), QStringLiteral("Alle Dateien (*)")});
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.selectFile(Fcmd == kFlashDump ? QStringLiteral("FlashDump.txt") : QStringLiteral("MemoryDump.txt"));
    if (qx::ExecDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString path = dialog.selectedFiles().constFirst();
    QSaveFile file(path);
    const QByteArray text = Memo1->toPlainText().toUtf8() + '\n';
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        qx::MessageDlg(QStringLiteral("Die Datei \"") + path + QStringLiteral("\" konnte nicht geschrieben werden."),
                       qx::MsgType::Error, qx::Btn::OK);
        return false;
    }
    return true;
}
