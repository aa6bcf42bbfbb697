/*
 * Lets the user pick a parallel port from a list or type a hexadecimal address, and stores the
 * choice in the settings. List and field work as a pair: ComboChanged fills the field from the
 * chosen entry or empties it for typing, and AcceptClick reads the address back out of the field.
 * Nothing reaches the settings before AcceptClick has checked the text. GetExecute runs the dialog
 * and reports how it ended through FExecute, which AcceptClick and AbortClick set.
 */
#include "SchnittstelleUnit.h"

#include "platform/ControlStyle.h"
#include "platform/HelpViewer.h"
#include "platform/ModalDialog.h"
#include "platform/WindowTitle.h"
#include "sets/MaskEditUnit.h"
#include "sets/TextHelpers.h"
#include "settings/InitUnit.h"
#include "shell/ComboBoxUnit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 100;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
const QString kAddressMask = QStringLiteral("aaaa");

// The settings' address as the field shows it: the low 16 bits the link uses, four digits.
QString AddressText(int port)
{
    // Pads with zeros and drops higher bits: 0x378 gives "0378", 0x1BC00 gives "BC00".
    return QStringLiteral("%1").arg(port & 0xFFFF, 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace

TSchnittstelle::TSchnittstelle(QWidget* AOwner, TIni& settings)
    : QDialog(AOwner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , settings_(settings)
{
    setFont(qx::ControlFont());
    setFixedSize(kWidth, kHeight);
    QPalette face = palette();
    face.setColor(QPalette::Window, qx::kButtonFace);
    setPalette(face);
    setAutoFillBackground(true);
    qx::KeepTextReadable(*this);
    // The fixed size must be set by now, since rect() supplies the half width and height. On a
    // free area of 1920 x 1080 at the origin, 959,539 less 149,49 puts the corner at 810,490.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // The field comes before the list because ComboChanged, the list's callback, writes into it.
    EditFeld = new TEditFeld(
        this, 10, 10, 40, 30, kAddressMask, [this](QObject*) { AcceptClick(); },
        [this](QObject*) { AbortClick(); });
    ComboBoxPort = new TComboBoxPort(this, 60, 10, 230, 30, settings_, [this] { ComboChanged(); });
    ComboBoxPort->SetKeyHandlers([this] { AcceptClick(); }, [this] { AbortClick(); });
    ButtonAccept = AddButton(QCoreApplication::translate("SchnittstelleUnit", "&Übernehmen"), 10,
                             &TSchnittstelle::AcceptClick);
    ButtonAbbruch = AddButton(QCoreApplication::translate("SchnittstelleUnit", "&Abbrechen"), 90,
                              &TSchnittstelle::AbortClick);
    ButtonHelp = AddButton(QCoreApplication::translate("SchnittstelleUnit", "&Hilfe"), 170,
                           &TSchnittstelle::HelpClick);
    qx::SetHelpContext(this, kHelpContext);

    // ComboChanged would blank the field for an individual port; on opening, the stored address
    // has to appear instead.
    if (ComboBoxPort->currentIndex() == kIndividualPortIndex)
        EditFeld->SetText(AddressText(settings_.GetPort()));
    else
        ShowAddressOfEntry();
    EditFeld->setFocus(Qt::OtherFocusReason);
}

void TSchnittstelle::SetTitle(const QString& title)
{
    setWindowTitle(title);
    qx::WidenForTitle(*this);
}

QPushButton* TSchnittstelle::AddButton(const QString& caption, int Left1, void (TSchnittstelle::*click)())
{
    auto* button = new QPushButton(caption, this);
    button->setGeometry(Left1, 40, kButtonWidth, kButtonHeight);
    // Enter in the address field is the field's own business, not a default button's.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, click);
    return button;
}

void TSchnittstelle::ShowAddressOfEntry()
{
    // Each caller first rules out kIndividualPortIndex, whose address is the user's to type.
    EditFeld->SetText(
        QString::fromLatin1(PortAddressTexts[static_cast<std::size_t>(ComboBoxPort->currentIndex())]));
}

bool TSchnittstelle::GetExecute()
{
    // The answer is FExecute, not the dialog's result code. Closing a fresh dialog by its title
    // bar runs neither click handler, so the initial false counts as a cancel.
    qx::ExecDialog(*this);
    return FExecute;
}

QString TSchnittstelle::GetErgebnis()
{
    // GetFehlerfrei speaks for the latest call made here and is false before the first.
    return FieldResult(*EditFeld, FFehlerfrei);
}

void TSchnittstelle::SetErgebnis(const QString& text)
{
    EditFeld->SetText(text);
}

void TSchnittstelle::ComboChanged()
{
    if (ComboBoxPort->currentIndex() == kIndividualPortIndex) {
        EditFeld->setFocus(Qt::OtherFocusReason);
        // Four blanks match the four places of kAddressMask, and the cursor goes to the first so
        // that typing fills them from the left.
        EditFeld->SetText(QString(4, QLatin1Char(' ')));
        EditFeld->setCursorPosition(0);
        return;
    }
    ShowAddressOfEntry();
}

void TSchnittstelle::AcceptClick()
{
    if (!IsHexString(EditFeld->Text())) {
        BeepMessage(QCoreApplication::translate(
                        "SchnittstelleUnit", "Das Adressfeld muss eine korrekte Adresse enthalten!\r"
                                             "Detaillierte Informationen erhalten Sie über die Hilfe-Taste."),
                    qx::MsgType::Error, qx::Btn::OK | qx::Btn::Help, kHelpContext);
        // The dialog stays open with settings and FExecute untouched, ready for a correction.
        EditFeld->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A fixed port always gets its fixed address, whatever was typed.
    const int index = ComboBoxPort->currentIndex();
    if (index != kIndividualPortIndex)
        ShowAddressOfEntry();
    // Index and address belong together, so both are set before the file is saved. The address is
    // read from the field, which is why a fixed port's text had to be restored first.
    settings_.SetPortIndex(index);
    settings_.SetPort(HexStrToInt(EditFeld->Text()));
    // A failed write is reported there; the new values are used all the same.
    settings_.SaveSettings();
    FExecute = true;
    done(QDialog::Accepted);
}

void TSchnittstelle::AbortClick()
{
    FExecute = false;
    done(QDialog::Rejected);
}

void TSchnittstelle::HelpClick()
{
    qx::ShowHelpTopic(kHelpContext);
}

void TSchnittstelle::keyPressEvent(QKeyEvent* event)
{
    // Escape cancels when it is released in the address field or the port list, not when
    // pressed anywhere.
    if (event->key() == Qt::Key_Escape) {
        // Passed on to QDialog, the key press would reject the dialog at once.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// A held key sends repeated releases; those marked as auto-repeat never accept, only the final one
// can.
void TSchnittstelle::keyReleaseEvent(QKeyEvent* event)
{
    // Only a release while the dialog itself has the focus accepts; releases the controls
    // leave unhandled arrive here as well.
    if (!event->isAutoRepeat() && QApplication::focusWidget() == this)
        AcceptClick();
    else
        QDialog::keyReleaseEvent(event);
}
