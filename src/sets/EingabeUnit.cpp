#include "EingabeUnit.h"

#include "platform/ControlStyle.h"
#include "platform/ModalDialog.h"
#include "platform/WindowTitle.h"
#include "sets/MaskEditUnit.h"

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

} // namespace

TEingabe::TEingabe(QWidget* AOwner, const QString& Mask1)
    : QDialog(AOwner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QCoreApplication::translate("EingabeUnit", "Eingabe"));
    setFont(qx::ControlFont());
    setFixedSize(kWidth, kHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    EditFeld = new TEditFeld(
        this, 10, 10, 195, 30, Mask1, [this](QObject*) { AcceptClick(); },
        [this](QObject*) { AbortClick(); });
    EditFeld->SetText(QString());
    ButtonAbbruch =
        AddButton(QCoreApplication::translate("EingabeUnit", "Abbrechen"), 90, &TEingabe::AbortClick);
    ButtonAccept =
        AddButton(QCoreApplication::translate("EingabeUnit", "Übernehmen"), 10, &TEingabe::AcceptClick);
    EditFeld->setFocus(Qt::OtherFocusReason);
}

QPushButton* TEingabe::AddButton(const QString& caption, int Left1, void (TEingabe::*click)())
{
    auto* button = new QPushButton(caption, this);
    button->setGeometry(Left1, 40, kButtonWidth, kButtonHeight);
    // Enter in the field is the field's own business, not a default button's.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, click);
    return button;
}

QString TEingabe::GetTitle() const
{
    return windowTitle();
}

void TEingabe::SetTitle(const QString& title)
{
    setWindowTitle(title);
    qx::WidenForTitle(*this);
}

bool TEingabe::GetExecute()
{
    qx::ExecDialog(*this);
    return FExecute;
}

QString TEingabe::GetErgebnis()
{
    return FieldResult(*EditFeld, FFehlerfrei);
}

void TEingabe::SetErgebnis(const QString& text)
{
    EditFeld->SetText(text);
}

void TEingabe::AcceptClick()
{
    FExecute = true;
    done(QDialog::Accepted);
}

void TEingabe::AbortClick()
{
    FExecute = false;
    done(QDialog::Rejected);
}

void TEingabe::FormKeyUp(int)
{
    AcceptClick();
}

void TEingabe::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // Wherever the focus is: field, button or the dialog itself. (A context menu of the
        // field takes its own Escape and never passes it on.)
        event->accept();
        AbortClick();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // The buttons are no default buttons (Enter in the field is the field's), so a
        // focused button would let Enter pass: it presses that button.
        auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
        if (button && button->parent() == this) {
            event->accept();
            button->click();
            return;
        }
        break;
    }
    default: break;
    }
    if (QApplication::focusWidget() == this)
        pressedKeys_.Pressed(event);
    QDialog::keyPressEvent(event);
}

void TEingabe::keyReleaseEvent(QKeyEvent* event)
{
    // Releases in the field or on a button that they leave unhandled arrive here as well;
    // only a key pressed while the dialog itself had the focus counts.
    if (!event->isAutoRepeat() && QApplication::focusWidget() == this && pressedKeys_.Released(event))
        FormKeyUp(WindowsKeyCode(event->key()));
    else
        QDialog::keyReleaseEvent(event);
}
