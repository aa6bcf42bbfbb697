// Saves pictures of the port dialog, the About box and two message boxes (a long question, a
// short notice) for the documentation:
//   qxdialog_screenshots FOLDER
// Offscreen (QT_QPA_PLATFORM=offscreen) the pictures do not depend on a desktop.

#include "platform/MessageBoxWidgets.h"
#include "platform/Translation.h"
#include "settings/InitUnit.h"
#include "shell/About.h"
#include "shell/SchnittstelleUnit.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // QXTOOL_LANG=en gives the pictures of the English program.
    qx::InstallProgramTranslation(app);
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: qxdialog_screenshots ORDNER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // The port dialog works on a settings file in a temporary folder, so the values set here
    // decide the picture and the user's own file stays untouched.
    QTemporaryDir settingsFolder;
    TIni settings(settingsFolder.filePath(QStringLiteral("Qxsetup.Ini")));
    settings.SetPortIndex(4);
    settings.SetPort(0xD010);

    TSchnittstelle ports(nullptr, settings);
    ports.SetTitle(QCoreApplication::translate("MainUnit", "Parallelschnittstelle einstellen"));
    ports.show();
    // Runs the pending layout and paint events, so that the picture is taken of the finished
    // dialog.
    QApplication::processEvents();
    bool saved = ports.grab().save(folder.filePath(QStringLiteral("port-dialog.png")));

    TAboutForm about(nullptr, TAboutContacts());
    about.show();
    QApplication::processEvents();
    // The save stands before the && so that it runs even after an earlier failure; one failure
    // keeps saved false to the end.
    saved = about.grab().save(folder.filePath(QStringLiteral("about-box.png"))) && saved;
    about.hide();

    QApplication::setApplicationDisplayName(QStringLiteral("Quietrix Setup 2010"));
    const struct {
        const char* context;
        const char* text;
        unsigned buttons;
        const char* file;
    } boxes[] = {
        {"PrgTransfer",
         "Prüfsummenvergleich: OK -> Datenübertragung erfolgreich.\r"
         "Soll das neue Programm in den Flash-Speicher übertragen werden? (J/N)",
         qx::Btn::Yes | qx::Btn::No, "question-box.png"},
        {"PrgTransfer", "Fertig", qx::Btn::OK, "notice-box.png"},
    };
    for (const auto& b : boxes) {
        // Started before the box is shown, because ShowMessageBox() returns after the box has
        // closed. The timer fires inside the box's own event loop, takes the picture and closes
        // the box, which lets the for loop go on.
        QTimer::singleShot(200, [&] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                saved = box->grab().save(folder.filePath(QString::fromLatin1(b.file))) && saved;
                box->close();
            }
        });
        qx::MessageRequest request;
        // translate() returns the source text where no translation is found, so one table serves
        // the German and the English pictures.
        request.text = QCoreApplication::translate(b.context, b.text);
        request.type = qx::MsgType::Information;
        request.buttons = b.buttons;
        qx::ShowMessageBox(request);
    }
    return saved ? 0 : 1;
}
