#include "UrlOpener.h"

#include "MessageBox.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

namespace qx {

namespace {

// Swallows what the toolkit prints while it looks for a browser; the box below says it in German.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

bool OpenUrlOrTell(const QUrl& url)
{
    const QtMessageHandler previous = qInstallMessageHandler(Quiet);
    const bool opened = QDesktopServices::openUrl(url);
    qInstallMessageHandler(previous);
    if (opened)
        return true;
    const bool mail = url.scheme() == QLatin1String("mailto");
    MessageDlg(QCoreApplication::translate(
                   "UrlOpener",
                   "Die Adresse \"%1\" kann nicht geöffnet werden: Auf diesem Rechner ist kein %2 "
                   "eingerichtet.")
                   .arg(mail ? url.path() : url.toString(),
                        mail ? QCoreApplication::translate("UrlOpener", "E-Mail-Programm")
                             : QCoreApplication::translate("UrlOpener", "Webbrowser")),
               MsgType::Information, Btn::OK);
    return false;
}

} // namespace qx
