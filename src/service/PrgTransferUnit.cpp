#include "service/PrgTransferUnit.h"

#include "params/Globals.h"
#include "platform/ControlStyle.h"
#include "platform/HelpViewer.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "protocol/QXProtocol.h"
#include "service/FixedFont.h"
#include "service/ProgramList.h"
#include "service/ProgramListDelegate.h"
#include "service/ServiceHost.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

PrgFile::Buffer PrgBuffer{};
std::uint16_t GesLen = 0;
std::uint16_t PrgSumme = 0;

namespace {

constexpr int kButtonTop = 270;
constexpr int kDateColumn = 40;
// A line of the list keeps the name of its file: the line itself ends in a date.
constexpr int kFileNameRole = Qt::UserRole;

QString ProgramFolder()
{
    return AppDataFolder + QStringLiteral("/DspBin");
}

} // namespace

std::uint16_t NextPoly(std::uint16_t x)
{
    return QXProtocol::NextPoly(x);
}

TPrgTransfer::TPrgTransfer(QWidget* owner, IServiceHost& host, Purpose purpose)
    : QDialog(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , host_(host)
{
    setWindowTitle(QCoreApplication::translate("PrgTransferUnit", "Programmtransfer zum Quietrix"));
    setFont(qx::ControlFont());
    setFixedSize(kWidth, kHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    const QFont fixed = ServiceFonts::FixedPitchFont(QStringLiteral("Courier New"));
    ListBox1 = new ProgramList(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(10, 10, 300, 250);
    ListBox1->setFont(fixed);
    ListBox1->setItemDelegate(new ProgramListDelegate(ListBox1));
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Neither box has a caption in the window; a screen reader still hears what each holds.
    ListBox1->setAccessibleName(QCoreApplication::translate("PrgTransferUnit", "Programmdateien"));
    // The row the user moves to (mouse, arrow keys, Home/End, typing) is the selection: it is
    // highlighted and checked, so "Start" always sends the file the list shows as chosen.
    connect(ListBox1, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* current) {
        if (!current)
            return;
        if (!current->isSelected())
            current->setSelected(true);
        ListBox1Click();
    });

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(330, 10, 350, 250);
    Memo1->setFont(fixed);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setAccessibleName(QCoreApplication::translate("PrgTransferUnit", "Dateikopf"));

    auto button = [this](const QString& caption, int left, void (TPrgTransfer::*click)()) {
        auto* b = new QPushButton(caption, this);
        b->setGeometry(left, kButtonTop, 75, 25);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, click);
        return b;
    };
    ButtonAccept = button(QCoreApplication::translate("PrgTransferUnit", "&Start"), 330,
                          &TPrgTransfer::ButtonAcceptClick);
    ButtonAccept->setEnabled(false);
    // Enter starts once a file has passed the check; Escape leaves as "Abbrechen" does.
    ButtonAccept->setDefault(true);
    ButtonRelease = button(QCoreApplication::translate("PrgTransferUnit", "&Abbrechen"), 415,
                           &TPrgTransfer::ButtonReleaseClick);
    ButtonHelp =
        button(QCoreApplication::translate("PrgTransferUnit", "&Hilfe"), 500, &TPrgTransfer::ButtonHelpClick);
    qx::SetHelpContext(this, kHelpContext);

    // Both service commands open this window; it says which of them "Start" runs.
    PurposeText = new QLabel(PurposeCaption(purpose), this);
    PurposeText->setObjectName(QStringLiteral("PurposeText"));
    PurposeText->setGeometry(10, kButtonTop - 2, 310, 56);
    PurposeText->setWordWrap(true);
    PurposeText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont bold = PurposeText->font();
    bold.setBold(true);
    PurposeText->setFont(bold);

    // The keyboard path: pick a file, start, cancel, help; the header last, for reading.
    setTabOrder(ListBox1, ButtonAccept);
    setTabOrder(ButtonAccept, ButtonRelease);
    setTabOrder(ButtonRelease, ButtonHelp);
    setTabOrder(ButtonHelp, Memo1);
    ListBox1->setFocus(Qt::OtherFocusReason);

    FExecute = false;
    ListPrgFiles();
    // No row is current until the user picks one: the list taking the focus must not choose
    // the first file on its own, so "Start" stays disabled until then.
    ListBox1->setCurrentIndex(QModelIndex());
}

bool TPrgTransfer::Execute()
{
    qx::ExecDialog(*this);
    return FExecute;
}

QString TPrgTransfer::PurposeCaption(Purpose purpose)
{
    if (purpose == Purpose::PrimaryInit)
        return QCoreApplication::translate(
            "PrgTransferUnit", "Primärinitialisierung: \"Start\" lädt das Programm über den Boot-Lader "
                               "in ein Gerät ohne lauffähiges Programm und schreibt es in den Flash.");
    return QCoreApplication::translate(
        "PrgTransferUnit", "Programmübertragung: \"Start\" sendet das Programm an das laufende Gerät "
                           "und schreibt es nach dem Prüfsummenvergleich in den Flash.");
}

void TPrgTransfer::ButtonAcceptClick()
{
    FExecute = true;
    accept();
}

void TPrgTransfer::ButtonReleaseClick()
{
    FExecute = false;
    reject();
}

void TPrgTransfer::ButtonHelpClick()
{
    qx::ShowHelpTopic(kHelpContext);
}

QString TPrgTransfer::ListEntry(const QString& name, const QDateTime& changed)
{
    // The German short date and long time, as the Windows program showed them.
    const QString stamp = changed.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    return name + stamp.rightJustified(kDateColumn - static_cast<int>(name.size()), u' ');
}

void TPrgTransfer::ListPrgFiles()
{
    QDir folder(ProgramFolder());
    folder.setNameFilters({QStringLiteral("*.dsp")});
    // Windows matched "*.dsp" in any case; so does the list.
    folder.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    folder.setSorting(QDir::Name | QDir::IgnoreCase);
    // Rows tall enough for the descenders (underscores) of the fixed-pitch face.
    const int rowHeight = QFontMetrics(ListBox1->font()).lineSpacing() + 3;
    for (const QFileInfo& file : folder.entryInfoList()) {
        auto* item = new QListWidgetItem(ListEntry(file.fileName(), file.lastModified()), ListBox1);
        item->setData(kFileNameRole, file.fileName());
        item->setSizeHint(QSize(0, rowHeight));
        item->setToolTip(item->text());
    }
}

void TPrgTransfer::ListBox1Click()
{
    const QListWidgetItem* item = ListBox1->currentItem();
    if (!item)
        return;
    // Browsing the list by keys checks every row passed: a box per broken file would stop the
    // user at each one. The memo tells instead, and never keeps the header of another row.
    const QString file = ProgramFolder() + QLatin1Char('/') + item->data(kFileNameRole).toString();
    const PrgFile::Verdict verdict = Verify(file);
    if (verdict == PrgFile::Verdict::Ok)
        ShowPrgHeader();
    else
        ShowRefusal(file, verdict);
    ButtonAccept->setEnabled(verdict == PrgFile::Verdict::Ok);
}

QString TPrgTransfer::PrgFileName(const QString& path)
{
    return QString::fromStdString(PrgFile::PrgFileName(path.toStdString()));
}

bool TPrgTransfer::CheckPrgFile(const QString& path, const QString& file)
{
    const QString name = PrgFileName(path);
    if (name.isEmpty()) {
        qx::Beep();
        qx::MessageDlg(
            QCoreApplication::translate("PrgTransferUnit", "Der Programmname \"%1\" ist ungültig").arg(path),
            qx::MsgType::Error, qx::Btn::OK);
        return false;
    }
    // The name as chosen, not the upper-cased one: "prog.dsp" and "PROG.DSP" may both exist,
    // and the upper-cased path names no file on this system.
    const QString chosen =
        file.isEmpty() ? path.left(path.indexOf(QLatin1String(".dsp"), 0, Qt::CaseInsensitive) + 4) : file;
    if (Verify(chosen) == PrgFile::Verdict::Ok) {
        ShowPrgHeader();
        return true;
    }
    qx::Beep();
    qx::MessageDlg(WrongFormatText(chosen), qx::MsgType::Error, qx::Btn::OK);
    return false;
}

PrgFile::Verdict TPrgTransfer::Verify(const QString& file)
{
    const PrgFile::Verdict loaded =
        PrgFile::LoadBlocks(PrgFile::ChosenFile(file.toStdString()), PrgBuffer, loaded_);
    return loaded == PrgFile::Verdict::Ok ? DecodeHeader() : loaded;
}

QString TPrgTransfer::WrongFormatText(const QString& file)
{
    return QCoreApplication::translate("PrgTransferUnit", "Das Programm \"%1\" hat ein falsches Datenformat")
        .arg(QDir::toNativeSeparators(file));
}

void TPrgTransfer::ShowRefusal(const QString& file, PrgFile::Verdict verdict)
{
    // A path is longer than the memo is wide: the refusal wraps, the header's columns do not.
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setPlainText(WrongFormatText(file) + QLatin1Char('\n') +
                        QCoreApplication::translate("PrgTransferUnit", "Grund: %1")
                            .arg(QCoreApplication::translate("PrgFile", PrgFile::VerdictText(verdict))));
}

bool TPrgTransfer::LoadPrgFile(const QString& path)
{
    const std::string file = PrgFile::ChosenFile(path.toStdString());
    return PrgFile::LoadBlocks(file, PrgBuffer, loaded_) == PrgFile::Verdict::Ok;
}

bool TPrgTransfer::CheckPrgHeader()
{
    return DecodeHeader() == PrgFile::Verdict::Ok;
}

PrgFile::Verdict TPrgTransfer::DecodeHeader()
{
    PrgFile::Header header;
    const PrgFile::Verdict verdict = PrgFile::CheckHeader(PrgBuffer, loaded_, header);
    GesLen = header.GesLen;
    PrgSumme = header.PrgSumme;
    GerType = header.GerType;
    OffsetP = header.OffsetP;
    OrgLen = header.OrgLen;
    return verdict;
}

void TPrgTransfer::ShowPrgHeader()
{
    const PrgFile::Header header{GesLen, PrgSumme, GerType, OffsetP, OrgLen};
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->clear();
    for (const PrgFile::HeaderLine& line : PrgFile::HeaderFields(PrgBuffer, header))
        Memo1->appendPlainText(QCoreApplication::translate("PrgFile", line.label) +
                               QString::fromStdString(line.value));
}

QString TPrgTransfer::ByteStringToString(std::size_t pos)
{
    return QString::fromStdString(PrgFile::ByteStringToString(PrgBuffer, pos));
}
