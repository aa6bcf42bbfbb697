#include "MessageBoxWidgets.h"

#include "HelpViewer.h"
#include "WindowTitle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace qx {

namespace {

struct Choice {
    unsigned button;
    const char* caption;
    QMessageBox::ButtonRole role;
    ModalResult result;
};

// Left-to-right order of the Windows boxes; the style may still arrange them by role. The
// underlined letters answer a box with Alt and, as a question's "(J/N)" promises, alone.
constexpr Choice kChoices[] = {
    {Btn::Yes, QT_TRANSLATE_NOOP("MessageBoxWidgets", "&Ja"), QMessageBox::YesRole, ModalResult::Yes},
    {Btn::No, QT_TRANSLATE_NOOP("MessageBoxWidgets", "&Nein"), QMessageBox::NoRole, ModalResult::No},
    {Btn::OK, "&OK", QMessageBox::AcceptRole, ModalResult::OK},
    {Btn::Cancel, QT_TRANSLATE_NOOP("MessageBoxWidgets", "&Abbrechen"), QMessageBox::RejectRole,
     ModalResult::Cancel},
};

QMessageBox::Icon IconFor(MsgType type)
{
    switch (type) {
    case MsgType::Warning: return QMessageBox::Warning;
    case MsgType::Error: return QMessageBox::Critical;
    case MsgType::Information: return QMessageBox::Information;
    case MsgType::Confirmation: return QMessageBox::Question;
    case MsgType::Custom: break;
    }
    return QMessageBox::NoIcon;
}

// The program ends lines inside messages with a bare carriage return, which a label ignores.
QString PlainLines(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

// A line too long for the box wraps between words, never at a slash: "(J/N)" stays whole.
QString DisplayText(const QString& text)
{
    return PlainLines(text).replace(QStringLiteral("/"), QStringLiteral("\u2060/\u2060"));
}

// A screen reader reads a box by its title and its text, without the joiners that keep "(J/N)"
// on one line.
void MakeReadable(QMessageBox& box, const QString& text)
{
    box.setAccessibleName(box.windowTitle());
    box.setAccessibleDescription(PlainLines(text));
}

// Room the icon and the margins take beside the text.
constexpr int kBesideText = 120;

// Qt makes a box no wider than this, and beyond it breaks lines anywhere.
int WidestBox(const QWidget& box)
{
    const QScreen* screen = box.screen();
    const int width = screen ? screen->availableGeometry().width() : 1024;
    return width <= 1024 ? width : std::min(width - 480, 1000);
}

// Qt sizes a box by its text and wraps at 500 pixels: the last words of a long line then
// stand alone on a line of their own ("(J/N)" below its question), and the title of a short
// message is cut off in the title bar. The text is given the width of its longest line and of
// the title, as far as the screen allows; only a longer line wraps.
void FitTextAndTitle(QMessageBox& box)
{
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return;
    box.ensurePolished();
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString& line : box.text().split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line) + 1);
    label->setMinimumWidth(std::min(std::max(widest, WidthForTitle(box)), WidestBox(box) - kBesideText));
}

// The one notice on screen; a new one takes its place.
QPointer<QMessageBox>& OpenNotice()
{
    static QPointer<QMessageBox> notice;
    return notice;
}

void ShowNoticeBox(const MessageRequest& request)
{
    if (QMessageBox* previous = OpenNotice())
        previous->close();
    auto* box =
        new QMessageBox(IconFor(request.type), QGuiApplication::applicationDisplayName(),
                        DisplayText(request.text), QMessageBox::NoButton, QApplication::activeWindow());
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->setDefaultButton(
        box->addButton(QCoreApplication::translate("MessageBoxWidgets", "&OK"), QMessageBox::AcceptRole));
    FitTextAndTitle(*box);
    MakeReadable(*box, request.text);
    OpenNotice() = box;
    box->show();
}

} // namespace

ModalResult ShowMessageBox(const MessageRequest& request)
{
    if (!request.modal) {
        ShowNoticeBox(request);
        return ModalResult::None;
    }
    QMessageBox box(IconFor(request.type), QGuiApplication::applicationDisplayName(),
                    DisplayText(request.text), QMessageBox::NoButton, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);

    unsigned buttons = request.buttons;
    if (!(buttons & (Btn::Yes | Btn::No | Btn::OK | Btn::Cancel)))
        buttons |= Btn::OK; // a box without a button could not be closed

    std::vector<std::pair<QPushButton*, ModalResult>> results;
    for (const Choice& choice : kChoices)
        if (buttons & choice.button)
            results.emplace_back(
                box.addButton(QCoreApplication::translate("MessageBoxWidgets", choice.caption), choice.role),
                choice.result);
    auto firstOf = [&](std::initializer_list<ModalResult> wanted) -> QPushButton* {
        for (ModalResult result : wanted)
            for (const auto& [button, r] : results)
                if (r == result)
                    return button;
        return nullptr;
    };
    // As on Windows: OK, else Yes is the default; Cancel, else No, else OK answers Escape.
    // Without any of these Qt picks the escape button itself.
    if (QPushButton* button = firstOf({ModalResult::OK, ModalResult::Yes}))
        box.setDefaultButton(button);
    if (QPushButton* button = firstOf({ModalResult::Cancel, ModalResult::No, ModalResult::OK}))
        box.setEscapeButton(button);

    if (buttons & Btn::Help) {
        QPushButton* help =
            box.addButton(QCoreApplication::translate("MessageBoxWidgets", "&Hilfe"), QMessageBox::HelpRole);
        // A message box closes on every button it knows of; cutting the help button off from
        // the box keeps it open while the topic shows.
        QObject::disconnect(help, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::connect(help, &QAbstractButton::clicked, &box,
                         [context = request.helpContext] { ShowHelpTopic(context); });
    }

    FitTextAndTitle(box);
    MakeReadable(box, request.text);
    box.exec();
    for (const auto& [button, result] : results)
        if (button == box.clickedButton())
            return result;
    return ModalResult::Cancel;
}

void InstallWidgetMessageHandler()
{
    SetMessageHandler(&ShowMessageBox);
    SetBeepHandler([] { QApplication::beep(); });
}

} // namespace qx
