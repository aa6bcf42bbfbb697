// Parameter sets at scale:
//  - start-up of the whole program with a tree of 1000 sets against one with no set (the
//    difference is what loading the sets costs; goal under 200 ms);
//  - the exit save of 1000 changed sets.
#include "BenchArguments.h"

#include "platform/Paths.h"
#include "sets/NodeFilesUnit.h"
#include "sets/TreeViewUnit.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kSets = 1000;

// Pads the number to four digits, so 7 gives Satz0007. The tree line and the file name both use it
// and so match.
QString SetName(int i)
{
    return QStringLiteral("Satz%1").arg(i, 4, 10, QLatin1Char('0'));
}

// A data folder with a tree of `sets` entries; their set files are written only when asked.
void MakeDataFolder(const QString& appData, int sets, bool withSetFiles)
{
    const QString folder = appData + "/Quietrix";
    for (const char* sub : {"Parameter", "Tree", "DspBin"})
        QDir().mkpath(folder + "/" + sub);
    // The root line has level 0 and comes first; the sets follow at level 1.
    QByteArray tree = NodeFiles::EncodeTreeLine({0, "Quietrix"});
    // One record serves for all sets, so their files differ only in name.
    TNodeRec rec;
    TTreeView1::DefaultNodeData(rec);
    rec.Changed = true;
    rec.Default = false;
    for (int i = 0; i < sets; ++i) {
        tree += NodeFiles::EncodeTreeLine({1, SetName(i).toLatin1()});
        if (withSetFiles) {
            QFile file(folder + "/Parameter/" + SetName(i) + "Node.par");
            if (file.open(QIODevice::WriteOnly))
                file.write(NodeFiles::EncodeNodeRec(rec));
        }
    }
    QFile file(folder + "/Tree/QXTree.par");
    if (file.open(QIODevice::WriteOnly))
        file.write(tree);
}

// Wall time of one whole run, from launch to exit, on the given data folder. The variables go into
// the child's environment only, so each call can use another folder while the benchmark's own
// stays as it is.
double StartMs(const QString& program, const QString& appData)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("APPDATA", appData);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CONFIG_HOME", appData);
    env.insert("XDG_RUNTIME_DIR", appData);
    env.insert("QX_SIM_STATE", appData + "/sim.state");
    process.setProcessEnvironment(env);
    QElapsedTimer timer;
    timer.start();
    process.start(program, {"--simulate", "--quit-after", "0"});
    // Waits 30 s at most, which also bounds the time returned.
    process.waitForFinished(30000);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Sorts a copy and takes the middle, for the default 11 runs index 5. It needs at least one value.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Stands in for the main window, so that the tree can load and save without one: there is no
// status bar, and the other calls do nothing.
class NoHost final : public ITreeHost {
public:
    IStatusBar* TreeStatus() override { return nullptr; }
    void ProgressDoneDelayed() override {}
    void EnableServiceMenu(bool) override {}
    void FinishPendingStores() override {}
};

} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is built, which picks the platform then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qxbench::Argument args[] = {{"RUNS", 1, 1000, 11}};
    // Comes after QApplication, which has by then taken Qt's own options out of argc and argv.
    qxbench::ParseArguments(
        argc, argv, "Usage: qxbench_sets [RUNS]\n  RUNS  start-ups of each tree, 1 to 1000 (default 11)\n",
        args);
    const int runs = static_cast<int>(args[0].value);
    const QString program = QCoreApplication::applicationDirPath() + "/qxtool";

    QTemporaryDir empty, full, unsaved;
    MakeDataFolder(empty.path(), 0, false);
    MakeDataFolder(full.path(), kSets, true);
    // The tree names 1000 sets, but the Parameter folder stays empty.
    MakeDataFolder(unsaved.path(), kSets, false);

    // One unrecorded start each, so that the first measured run doesn't bear the cost of a cold
    // file cache.
    StartMs(program, empty.path());
    StartMs(program, full.path());
    std::vector<double> emptyMs, fullMs;
    // Both trees take turns, so that drifting load weighs on both medians.
    for (int i = 0; i < runs; ++i) {
        emptyMs.push_back(StartMs(program, empty.path()));
        fullMs.push_back(StartMs(program, full.path()));
    }
    std::printf("start-up, no set:    %.1f ms (median of %d)\n", Median(emptyMs), runs);
    std::printf("start-up, %d sets: %.1f ms\n", kSets, Median(fullMs));
    std::printf("added by the sets:   %.1f ms (goal < 200 ms)\n", Median(fullMs) - Median(emptyMs));

    // Sets whose files are missing come in with the defaults and count as changed.
    qputenv("APPDATA", unsaved.path().toUtf8());
    // Set after APPDATA has been changed and before the tree is loaded, so that this part works on
    // the unsaved folder.
    AppDataFolder = qx::AppDataFolderPath();
    NoHost host;
    TTreeView1 tree(nullptr, &host);
    tree.LoadTree();
    QElapsedTimer timer;
    // Started after LoadTree, so that only the save is timed.
    timer.start();
    tree.ClearNodeData1();
    const double saveMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    // The folder held no files before, so each one counted comes from this save.
    const int written =
        static_cast<int>(QDir(unsaved.path() + "/Quietrix/Parameter").entryList(QDir::Files).size());
    std::printf("exit save of %d changed sets: %.1f ms (%d files written)\n", tree.ValChanged.GetCount(),
                saveMs, written);
    // Fails unless the save left exactly one file per set, as a time for a partial save would mean
    // nothing.
    return written == kSets ? 0 : 1;
}
