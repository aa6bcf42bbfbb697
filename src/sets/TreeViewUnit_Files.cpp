// The set files and the tree file: where they lie, reading and writing them, their messages.

#include "TreeViewUnit.h"

#include "platform/CodePage.h"
#include "platform/EventPump.h"
#include "platform/MessageBox.h"
#include "sets/SetFolderUnit.h"
#include "params/Globals.h"

#include <QCoreApplication>
#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <QTreeWidgetItemIterator>

#include <cstdio>
#include <exception>
#include <utility>

namespace {

// Made when asked: a text stored before the translation is loaded would stay German.
QString SuppressQuestion()
{
    return QCoreApplication::translate("TreeViewUnit", "Diese Anzeige ab dem nächsten Mal unterdrücken? ");
}

using SetFolder::IsSafeSetName;

void ShowFailure(const QString& text)
{
    qx::MessageDlg(text, qx::MsgType::Error, qx::Btn::OK);
}

QString FailureText(const std::exception& error)
{
    return QString::fromLocal8Bit(error.what());
}

// Without a window no one can answer a box: the terminal or the session's log gets the text.
void ReportQuietly(const QString& text)
{
    const QString line = QString(text).replace(QLatin1Char('\r'), QLatin1Char(' '));
    std::fprintf(stderr, "qxtool: %s\n", line.toLocal8Bit().constData());
}

void ReportUnsafeName(const QString& name)
{
    QString shown = name;
    shown.replace(QChar(u'\0'), QStringLiteral("\\0"));
    qx::MessageDlg(QCoreApplication::translate("TreeViewUnit",
                                               "Der Eintrag \"%1\" der Liste wird übergangen: sein Name kann "
                                               "kein Dateiname im Ordner \"Parameter\" sein.\r%2")
                       .arg(shown, TTreeView1::TreeFileName()),
                   qx::MsgType::Warning, qx::Btn::OK);
}

} // namespace

QString TTreeView1::NodeFileName(const QString& name)
{
    return SetFolder::NodeFileName(AppDataFolder, name);
}

QString TTreeView1::TreeFileName()
{
    return SetFolder::TreeFileName(AppDataFolder);
}

QString TTreeView1::IOErrorText(int code)
{
    return NodeFiles::IOErrorText(code);
}

void TTreeView1::DefaultNodeData(TNodeRec& rec)
{
    rec.Changed = false;
    rec.OutputPegel = 50;
    rec.MikrofonPegel1 = 10;
    rec.MikrofonPegel2 = 10;
    rec.QXStatus0 = 4;
    rec.QXStatus1 = 4;
    rec.QXStatus2 = 9;
    rec.QXStatus3 = 65;
    rec.QXStatus4 = 2;
    rec.Default = true;
    rec.EndMarker = NodeFiles::kEndMarker;
}

void TTreeView1::AskSuppress(const QString& text)
{
    if (FehlerHinweis &&
        qx::MessageDlg(text, qx::MsgType::Error, qx::Btn::Yes | qx::Btn::No) == qx::ModalResult::Yes)
        FehlerHinweis = false;
}

void TTreeView1::LoadNode(const QString& name, TNodeRec& rec)
{
    DefaultNodeData(rec);
    lastLoaded_ = FileStamp();
    try {
        const QString path = NodeFileName(name);
        // A missing file or a wrong marker leaves the defaults, silently.
        if (!IsSafeSetName(name) || !QFileInfo::exists(path))
            return;
        // Taken before the read: a write by another program in between is seen as a change.
        lastLoaded_ = FileStamp::Of(path);
        const NodeFiles::TNodeFileRead read = NodeFiles::ReadNodeFile(path);
        if (read.code != 0) {
            AskSuppress(IOErrorText(read.code) + QLatin1Char('\r') + path +
                        QCoreApplication::translate("TreeViewUnit", " konnte nicht gelesen werden!\r\r") +
                        SuppressQuestion());
            return;
        }
        if (read.rec.EndMarker == NodeFiles::kEndMarker)
            rec = read.rec;
    } catch (const std::exception& error) {
        ShowFailure(FailureText(error) + QStringLiteral(" --LoadNode--"));
    }
}

void TTreeView1::SaveNode(const QString& name, const TNodeRec& rec)
{
    WriteNode(name, rec, SaveMode::Ask);
}

int TTreeView1::WriteNode(const QString& name, const TNodeRec& rec, SaveMode mode)
{
    try {
        if (!IsSafeSetName(name))
            return NodeFiles::kNotOpen;
        const QString path = NodeFileName(name);
        const int code = NodeFiles::WriteNodeFile(path, rec);
        if (code == 0)
            return 0;
        const QString text = IOErrorText(code) + QCoreApplication::translate("TreeViewUnit", "\rFehler beim Schreiben der Knotendatei\r") + path;
        if (mode == SaveMode::Ask)
            AskSuppress(text + QStringLiteral("\r\r") + SuppressQuestion());
        else
            ReportQuietly(text);
        return code;
    } catch (const std::exception& error) {
        const QString text = FailureText(error) + QStringLiteral(" --SaveNode--");
        if (mode == SaveMode::Ask)
            ShowFailure(text);
        else
            ReportQuietly(text);
        return NodeFiles::kNotOpen;
    }
}

void TTreeView1::NewNodeData(TNodeRec rec)
{
    // A set that had to fall back to the defaults counts as changed at once, so it is
    // written at exit; a set read intact counts as unchanged, whatever its file held.
    if (rec.Default) {
        rec.Changed = ValChanged.Add(rec.Changed);
        rec.Default = false;
    } else {
        rec.Changed = false;
    }
    NodePtr = std::make_unique<TNodeRec>(rec);
}

bool TTreeView1::LoadTree()
{
    ValChanged.reset();
    treeSeen_ = FileStamp::Of(TreeFileName());
    const auto lines = NodeFiles::ReadTreeFile(TreeFileName());
    if (!lines) {
        NewRoot(QStringLiteral("Quietrix"));
        return false;
    }
    FehlerHinweis = true;
    for (const THLTreeList& line : *lines)
        TakeTreeLine(line);
    return true;
}

void TTreeView1::TakeTreeLine(const THLTreeList& line)
{
    const QString text = qx::FromCp1252(line.Text);
    switch (line.Level) {
    case 0:
        NewRoot(text);
        break;
    case 1:
        if (IsSafeSetName(text))
            AddLoadedEintrag(text);
        else
            ReportUnsafeName(text);
        break;
    default:
        break;
    }
}

void TTreeView1::NewRoot(const QString& text)
{
    clear();
    EintragNode = nullptr;
    RootNode = AddItem(nullptr, text, nullptr);
}

void TTreeView1::AddLoadedEintrag(const QString& name)
{
    TNodeRec rec;
    LoadNode(name, rec);
    NewNodeData(rec);
    EintragNode = AddItem(RootNode, name, std::move(NodePtr));
    StartFileState(EintragNode);
}

std::vector<THLTreeList> TTreeView1::TreeLines()
{
    // One root line, then every entry: the tree may still hold the provisional second root
    // (an empty tree file, or one without a root line), and a second root line would make
    // the next start drop every entry listed before it.
    std::vector<THLTreeList> lines;
    if (RootNode)
        lines.push_back({0, qx::ToCp1252(RootNode->text(0)).left(NodeFiles::kTreeTextMax)});
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        if (Level(*it) == 1)
            lines.push_back({1, qx::ToCp1252((*it)->text(0)).left(NodeFiles::kTreeTextMax)});
    }
    return lines;
}

void TTreeView1::UpdateList()
{
    if (!MayWriteTreeFile())
        return;
    const int code = NodeFiles::WriteTreeFile(TreeFileName(), TreeLines());
    if (code != 0)
        ShowFailure(NodeFiles::InOutErrorText(code) + QStringLiteral(" --UpdateList-- ") + TreeFileName());
    else
        treeSeen_ = FileStamp::Of(TreeFileName());
}

bool TTreeView1::MayWriteTreeFile()
{
    const QString path = TreeFileName();
    const FileStamp now = FileStamp::Of(path);
    if (!now.Exists() || now == treeSeen_)
        return true;
    const QString copy = QFileInfo(path).path() + QStringLiteral("/QXTreeKopie.par");
    const QString question = QCoreApplication::translate(
        "TreeViewUnit",
        "Die Liste der Parametersätze wurde außerhalb des Programms geändert. Überschreiben?\r\r"
        "\"Nein\" lässt die geänderte Liste stehen; die Liste dieses Fensters wird als \"QXTreeKopie.par\" "
        "im selben Ordner gesichert.");
    if (qx::MessageDlg(question, qx::MsgType::Warning, qx::Btn::Yes | qx::Btn::No) == qx::ModalResult::Yes)
        return true;
    // The other list stays; it is asked again at the next change of the list.
    const int code = NodeFiles::WriteTreeFile(copy, TreeLines());
    if (code != 0)
        ShowFailure(NodeFiles::InOutErrorText(code) + QStringLiteral(" --UpdateList-- ") + copy);
    return false;
}

// --- the file of each set: timed save, quiet save, another program's writes ---------------------

void TTreeView1::StartFileState(QTreeWidgetItem* item)
{
    TSetFile* state = FileState(item);
    const TNodeRec* rec = Record(item);
    if (!state || !rec)
        return;
    state->Seen = lastLoaded_;
    // A set read intact is unchanged; one from the defaults stands for no file.
    if (rec->Changed)
        state->OnDisk.reset();
    else
        state->OnDisk = *rec;
    state->Edited = false;
}

bool TSetFile::Unsaved(const TNodeRec& rec) const
{
    if (!rec.Changed)
        return false;
    if (!OnDisk)
        return true;
    TNodeRec values = rec;
    values.Changed = OnDisk->Changed;
    values.Default = OnDisk->Default;
    return values != *OnDisk;
}

void TTreeView1::MarkEdited(QTreeWidgetItem* item)
{
    if (TSetFile* state = FileState(item))
        state->Edited = true;
    ScheduleAutoSave();
}

void TTreeView1::ScheduleAutoSave()
{
    // Started once, not postponed by every further change: a long slider drag is saved too.
    if (autoSave_ && !autoSave_->isActive() && !exiting_)
        autoSave_->start(kAutoSaveMs);
}

bool TTreeView1::AutoSavePending() const
{
    return autoSave_ && autoSave_->isActive();
}

void TTreeView1::AutoSave()
{
    // Not in the middle of an exchange, a question or a control's change: a little later.
    if (exiting_ || LinkBusy() || QApplication::activeModalWidget() || qx::ProcessingPendingEvents()) {
        if (!exiting_)
            autoSave_->start(kAutoSaveMs);
        return;
    }
    for (QTreeWidgetItem* item : SetItems())
        SaveSet(item, SaveMode::Ask);
}

bool TTreeView1::SaveQuietly()
{
    // The window may not be there to show anything any more. When the desktop session only
    // asked and then goes on, so does the window.
    const bool wasExiting = std::exchange(exiting_, true);
    bool saved = true;
    for (QTreeWidgetItem* item : SetItems())
        saved = SaveSet(item, SaveMode::Quiet) && saved;
    exiting_ = wasExiting;
    return saved;
}

bool TTreeView1::SaveSet(QTreeWidgetItem* item, SaveMode mode)
{
    const TNodeRec* rec = Record(item);
    TSetFile* state = FileState(item);
    if (!rec || !state || !state->Unsaved(*rec))
        return true;
    const QString name = item->text(0);
    const FileStamp now = FileStamp::Of(NodeFileName(name));
    // Another program wrote the file since the window read or wrote it.
    if (now.Exists() && now != state->Seen) {
        // Nothing of the window's own: defaults standing for a missing file give way.
        if (!state->Edited)
            return TakeOver(item);
        const QString copy = CopyName(name);
        if (mode == SaveMode::Quiet)
            return KeepBoth(item, copy, mode);
        const QString question =
            QCoreApplication::translate(
                "TreeViewUnit",
                "Der Parametersatz \"%1\" wurde außerhalb des Programms geändert. Überschreiben?\r\r"
                "\"Ja\" speichert die Einstellungen dieses Fensters.\r"
                "\"Nein\" übernimmt die geänderte Datei; die Einstellungen dieses Fensters werden "
                "als Parametersatz \"%2\" gesichert.")
                .arg(name, copy);
        if (qx::MessageDlg(question, qx::MsgType::Warning, qx::Btn::Yes | qx::Btn::No) != qx::ModalResult::Yes)
            return KeepBoth(item, copy, mode);
    }
    if (WriteNode(name, *rec, mode) != 0)
        return false;
    state->Seen = FileStamp::Of(NodeFileName(name));
    state->OnDisk = *rec;
    state->Edited = false;
    return true;
}

QString TTreeView1::CopyName(const QString& name) const
{
    // A name of letters and digits, as a user could have typed it, whose file is free.
    QString copy = name + QStringLiteral("Kopie");
    for (int n = 2; QFileInfo::exists(NodeFileName(copy)) || EintragExists(copy); ++n)
        copy = name + QStringLiteral("Kopie") + QString::number(n);
    return copy;
}

bool TTreeView1::KeepBoth(QTreeWidgetItem* item, const QString& copy, SaveMode mode)
{
    // The window's version first: should it fail, the set stays unsaved and nothing is lost.
    if (WriteNode(copy, *Record(item), mode) != 0)
        return false;
    if (mode == SaveMode::Quiet)
        ReportQuietly(QCoreApplication::translate("TreeViewUnit",
                                                  "Der Parametersatz \"%1\" wurde außerhalb des Programms "
                                                  "geändert; die Einstellungen dieses Fensters wurden als "
                                                  "Parametersatz \"%2\" gesichert.")
                          .arg(item->text(0), copy));
    if (!TakeOver(item)) {
        // The other file cannot be read as a set; the window keeps its version, which is on
        // disk now as the copy.
        TSetFile* state = FileState(item);
        state->Seen = FileStamp::Of(NodeFileName(item->text(0)));
        state->OnDisk = *Record(item);
        state->Edited = false;
    }
    return true;
}

bool TTreeView1::TakeOver(QTreeWidgetItem* item, bool show)
{
    TNodeRec* rec = Record(item);
    TSetFile* state = FileState(item);
    const QString path = NodeFileName(item->text(0));
    const FileStamp stamp = FileStamp::Of(path);
    const NodeFiles::TNodeFileRead read = NodeFiles::ReadNodeFile(path);
    // A file being written right now, or no set at all: left as it is, looked at next time.
    if (!rec || !state || read.code != 0 || read.rec.EndMarker != NodeFiles::kEndMarker)
        return false;
    *rec = read.rec;
    rec->Changed = false;
    rec->Default = false;
    state->Seen = stamp;
    state->OnDisk = *rec;
    state->Edited = false;
    // A set on screen shows what it holds now.
    if (show && !exiting_ && item == currentItem())
        ReadNodeData();
    return true;
}

void TTreeView1::TakeOverIfUnchanged(QTreeWidgetItem* item)
{
    // A set with edits of its own is asked about when it is saved.
    const TSetFile* state = FileState(item);
    if (!state || state->Edited)
        return;
    const FileStamp now = FileStamp::Of(NodeFileName(item->text(0)));
    if (now.Exists() && now != state->Seen)
        TakeOver(item, false);
}
