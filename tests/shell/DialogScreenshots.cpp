// Saves pictures of the port dialog and the About box for the documentation:
//   qxdialog_screenshots FOLDER
// Offscreen (QT_QPA_PLATFORM=offscreen) the pictures do not depend on a desktop.

#include "platform/Translation.h"
#include "shell/About.h"
#include "settings/InitUnit.h"
#include "shell/SchnittstelleUnit.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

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
    QTemporaryDir settingsFolder;
    TIni settings(settingsFolder.filePath(QStringLiteral("Qxsetup.Ini")));
    settings.SetPortIndex(4);
    settings.SetPort(0xD010);

    TSchnittstelle ports(nullptr, settings);
    ports.SetTitle(QCoreApplication::translate("MainUnit", "Parallelschnittstelle einstellen"));
    ports.show();
    QApplication::processEvents();
    bool saved = ports.grab().save(folder.filePath(QStringLiteral("port-dialog.png")));

    TAboutForm about(nullptr, TAboutContacts());
    about.show();
    QApplication::processEvents();
    saved = about.grab().save(folder.filePath(QStringLiteral("about-box.png"))) && saved;
    return saved ? 0 : 1;
}
