/*
 * Shows a finished report in a read-only dialog with buttons to copy, save and close. The text
 * view holds the report from construction on, and both copying and saving read it back through
 * Report(), so they deliver what is on screen. Saving asks for a path, encodes the text as UTF-8
 * and hands it to the atomic writer, then turns a failed outcome into an error box.
 */
#include "shell/ConnectionReportUnit.h"

#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "platform/RegularFile.h"
#include "service/FixedFont.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <string_view>

TConnectionReport::TConnectionReport(QWidget* parent, const QString& report)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ConnectionReport"));
    setWindowTitle(QCoreApplication::translate("ConnectionReportUnit", "Verbindung prüfen"));
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("Report"));
    text_->setReadOnly(true);
    // Without wrapping, a report line stays one line on screen, which is what the width
    // calculation below measures.
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(ServiceFonts::FixedPitchFont(QStringLiteral("Courier New")));
    text_->setPlainText(report);

    auto* buttons = new QDialogButtonBox(this);
    // The action role makes the button box emit neither accepted nor rejected, so copying and
    // saving leave the dialog open.
    auto* copy = buttons->addButton(QCoreApplication::translate("ConnectionReportUnit", "Kopieren"),
                                    QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("Copy"));
    auto* save = buttons->addButton(QCoreApplication::translate("ConnectionReportUnit", "Speichern …"),
                                    QDialogButtonBox::ActionRole);
    save->setObjectName(QStringLiteral("Save"));
    // The reject role makes the box emit rejected, which is connected to QDialog::reject below.
    auto* close = buttons->addButton(QCoreApplication::translate("ConnectionReportUnit", "Schließen"),
                                     QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("Close"));
    connect(copy, &QPushButton::clicked, this, &TConnectionReport::CopyReport);
    // The lambda drops the bool result: SaveReport has already shown any write error itself, and
    // the dialog stays open either way.
    connect(save, &QPushButton::clicked, this, [this] { SaveReport(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(buttons);
    // Wide enough for the longest line, so a report reads without scrolling, as far as the
    // screen allows.
    const QFontMetrics metrics(text_->font());
    // Stays 0 for an empty report, which then gets the minimum width of 600.
    int widest = 0;
    for (const QString& line : report.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // On a screen 1920 pixels wide the room is 1880. Without a screen to ask, 1200 is assumed.
    const int room = screen ? screen->availableGeometry().width() - 40 : 1200;
    // The 60 extra pixels leave space around the text. With a room of 1880, a widest line of 900
    // gives 960 and one of 2500 gives 1880. The inner max keeps the upper bound from falling below
    // 600, because std::clamp is undefined when its bounds cross.
    resize(std::clamp(widest + 60, 600, std::max(room, 600)), 560);
}

QString TConnectionReport::Report() const
{
    return text_->toPlainText();
}

void TConnectionReport::CopyReport()
{
    QGuiApplication::clipboard()->setText(Report());
}

bool TConnectionReport::SaveReport()
{
    QFileDialog dialog(this, QCoreApplication::translate("ConnectionReportUnit", "Bericht speichern unter"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters({QCoreApplication::translate("ConnectionReportUnit", "Textdateien (*.txt)"),
                           QCoreApplication::translate("ConnectionReportUnit", "Alle Dateien (*)")});
    // Added to a name typed without a suffix: "bericht" becomes "bericht.txt".
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setDirectory(QDir::homePath());
    dialog.selectFile(QStringLiteral("qxtool-verbindung.txt"));
    // Cancelling returns false without a message box, unlike a failed write.
    if (qx::ExecDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString path = dialog.selectedFiles().constFirst();
    // Must outlive the write below, since the string_view only points into it. The size is in
    // bytes, so an "ü" counts as two.
    const QByteArray text = Report().toUtf8();
    // A device or FIFO picked in the dialog is never replaced.
    const qx::WriteOutcome written =
        qx::WriteAtomically(QFile::encodeName(path).toStdString(),
                            std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    if (written == qx::WriteOutcome::Ok)
        return true;
    // Outcomes other than Ok and NotRegular share the general message.
    const QString message =
        written == qx::WriteOutcome::NotRegular
            ? QCoreApplication::translate(
                  "ConnectionReportUnit",
                  "Die Datei \"%1\" ist keine gewöhnliche Datei und bleibt unberührt.")
            : QCoreApplication::translate("ConnectionReportUnit",
                                          "Die Datei \"%1\" konnte nicht geschrieben werden.");
    qx::MessageDlg(message.arg(path), qx::MsgType::Error, qx::Btn::OK);
    return false;
}
