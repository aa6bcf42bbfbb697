// Renders the transfer window (with a sample program selected, and with a broken file
// selected) and a finished flash dump of the simulated device to PNG files for the
// documentation. Not a test.
// Usage (offscreen): QT_QPA_PLATFORM=offscreen qxservice_screenshots OUTDIR

#include "SimPort.h"
#include "platform/Translation.h"

#include "link/QXSendReceiveUtil.h"
#include "platform/MessageScript.h"
#include "service/DumpUnit.h"
#include "service/PrgTransferUnit.h"
#include "service/ServiceHost.h"
#include "shell/Globals.h"
#include "shell/MainUnit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cstdio>

// Exits with 2 on a wrong call, 1 when the sample program is not listed or a picture cannot be
// saved, and 0 otherwise.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // QXTOOL_LANG=en gives the pictures of the English program.
    qx::InstallProgramTranslation(app);
    if (argc != 2) {
        std::fprintf(stderr, "Usage: qxservice_screenshots OUTDIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir dir;
    // Both variables are set before the main window is built, so that code looking up the user's
    // folders through them finds the temporary folder, which goes away with dir.
    qputenv("APPDATA", dir.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    qx::MessageScript script;
    qxtest::SimPort port;
    TMainForm window({&port, &port.Clock(), nullptr, dir.filePath("Qxsetup.Ini")});
    window.show();
    window.Timer1Timer();

    // Joins the transfer window to the main window's link, status bar and poll timer. The calls
    // that would only change other displays do nothing, as these pictures do not show them.
    struct Host final : IServiceHost {
        TMainForm& w;
        explicit Host(TMainForm& window)
            : w(window)
        {
        }
        QWidget* Owner() override { return &w; }
        TSendReceive& Link() override { return w.Link(); }
        IStatusBar& StatusBar() override { return w.Status(); }
        IPollTimer& PollTimer() override { return w; }
        void VerbindungClearMsg() override {}
        void ShowProgramVersion(const QString&) override {}
        void ShowSerialNumber(const QString&) override {}
        void ShowResult(const QString&) override {}
        void LockInput(bool) override {}
    } host(window);

    {
        // Written before TPrgTransfer is built, because the list is searched right after the
        // constructor. The block closes the file, so its 1024 bytes are on disk by then.
        QFile broken(AppDataFolder + QStringLiteral("/DspBin/kaputt.dsp"));
        if (broken.open(QIODevice::WriteOnly))
            broken.write(QByteArray(1024, 'x'));
    }
    TPrgTransfer transfer(&window, host);
    const auto items = transfer.ListBox1->findItems(QStringLiteral("QX3"), Qt::MatchStartsWith);
    if (items.isEmpty()) {
        std::fprintf(stderr, "no sample program in %s\n", qPrintable(AppDataFolder));
        return 1;
    }
    transfer.ListBox1->setCurrentItem(items.first());
    transfer.ListBox1Click();
    transfer.show();
    // Lets pending layout and paint events run before the window is grabbed.
    QApplication::processEvents();
    bool ok = transfer.grab().save(out + QStringLiteral("/transfer-window.png"));
    const auto broken = transfer.ListBox1->findItems(QStringLiteral("kaputt"), Qt::MatchStartsWith);
    if (!broken.isEmpty()) {
        transfer.ListBox1->setCurrentItem(broken.first());
        QApplication::processEvents();
        // The save stands left of && so that this picture is still written when an earlier one
        // failed.
        ok = transfer.grab().save(out + QStringLiteral("/transfer-window-refused.png")) && ok;
    }
    transfer.hide();

    TDump dump(&window, window.Link());
    dump.SetCommand(6);
    dump.show();
    // Called directly, this runs the whole dump before it returns.
    dump.FormActivate();
    // Brings address 0000 back into view after the lines have been appended.
    dump.Memo1->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    ok = dump.grab().save(out + QStringLiteral("/flash-dump.png")) && ok;
    return ok ? 0 : 1;
}
