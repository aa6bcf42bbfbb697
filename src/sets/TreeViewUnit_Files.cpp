// The set files and the tree file: where they lie, reading and writing them, their messages.

#include "TreeViewUnit.h"

#include "model/DeviceState.h"
#include "params/Globals.h"
#include "platform/CodePage.h"
#include "platform/EventPump.h"
#include "platform/MessageBox.h"
#include "sets/SetFolderUnit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>
#include <QTreeWidgetItemIterator>

#include <cstddef>
#include <cstdint>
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
    // A new set starts where qxctl's does: from the model's defaults.
    const qxmodel::DeviceState defaults = qxmodel::DeviceState::Defaults();
    rec.Changed = false;
    for (std::uint8_t poti = 0; poti < qxmodel::kWipers; ++poti)
        *WiperField(rec, poti) = defaults.wipers[poti];
    for (std::size_t word = 0; word < defaults.status.size(); ++word) {
        const qxmodel::RegisterPlace place = qxmodel::kStatusRegisters[word];
        *StatusField(rec, place.poti, place.reg) = defaults.status[word];
    }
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
    lastDamaged_ = false;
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
        } else if (read.rec.EndMarker == NodeFiles::kEndMarker) {
            rec = read.rec;
            return;
        }
        // A file that holds no set is the user's all the same (a bit flipped, a copy cut
        // short): the set shows the defaults but is not written back until it is changed,
        // and then only after the file was kept. Nothing else than a file can be kept.
        if (lastLoaded_.Exists()) {
            lastDamaged_ = true;
            rec.Default = false;
        }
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
        const QString text =
            IOErrorText(code) +
            QCoreApplication::translate("TreeViewUnit", "\rFehler beim Schreiben der Knotendatei\r") + path;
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
    const auto lines = NodeFiles::ReadTreeFile(TreeFileName(), &treeProblem_);
    if (!lines) {
        keepTreeFile_ = treeProblem_ != NodeFiles::TreeFileProblem::Missing;
        NewRoot(QStringLiteral("Quietrix"));
        return false;
    }
    FehlerHinweis = true;
    for (const THLTreeList& line : *lines)
        TakeTreeLine(line);
    return true;
}

void TTreeView1::ReportListNotRead()
{
    const QString path = TreeFileName();
    QString text;
    switch (treeProblem_) {
    case NodeFiles::TreeFileProblem::TooLarge:
        text = QCoreApplication::translate(
                   "TreeViewUnit",
                   "Die Liste der Parametersätze %1 ist größer als 1 MiB und wird nicht gelesen.")
                   .arg(path);
        break;
    case NodeFiles::TreeFileProblem::Unreadable:
        text = QCoreApplication::translate("TreeViewUnit",
                                           "Die Liste der Parametersätze %1 kann nicht gelesen werden.")
                   .arg(path);
        break;
    default:
        qx::MessageDlg(QCoreApplication::translate("TreeViewUnit", "Die Liste wurde neu erstellt"),
                       qx::MsgType::Information, qx::Btn::OK);
        return;
    }
    qx::MessageDlg(text + QLatin1Char('\r') +
                       QCoreApplication::translate(
                           "TreeViewUnit",
                           "Sie bleibt unverändert, bis sich die Liste ändert; dann wird sie als "
                           "\"QXTree.par.beschaedigt\" aufbewahrt."),
                   qx::MsgType::Warning, qx::Btn::OK);
}

void TTreeView1::TakeTreeLine(const THLTreeList& line)
{
    const QString text = qx::FromCp1252(line.Text);
    switch (line.Level) {
    case 0: NewRoot(text); break;
    case 1:
        if (IsSafeSetName(text))
            AddLoadedEintrag(text);
        else
            ReportUnsafeName(text);
        break;
    default: break;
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
    if (!MayWriteTreeFile() || !KeepDamagedTreeFile())
        return;
    const int code = NodeFiles::WriteTreeFile(TreeFileName(), TreeLines());
    if (code != 0)
        ShowFailure(NodeFiles::InOutErrorText(code) + QStringLiteral(" --UpdateList-- ") + TreeFileName());
    else
        treeSeen_ = FileStamp::Of(TreeFileName());
}

bool TTreeView1::KeepDamagedTreeFile()
{
    // The list that could not be read at start goes aside before the first new one, once.
    if (!keepTreeFile_)
        return true;
    const QFileInfo place(TreeFileName());
    if (!place.exists() && !place.isSymLink()) {
        keepTreeFile_ = false;
        return true;
    }
    if (!NodeFiles::KeepDamaged(TreeFileName())) {
        ShowFailure(QCoreApplication::translate("TreeViewUnit",
                                                "Die Liste %1 kann nicht als \"QXTree.par.beschaedigt\" "
                                                "aufbewahrt werden; die neue Liste wird nicht gespeichert.")
                        .arg(TreeFileName()));
        return false;
    }
    keepTreeFile_ = false;
    return true;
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
        "\"Nein\" lässt die geänderte Liste stehen und fügt ihr die Parametersätze dieses Fensters an, die "
        "ihr fehlen; die Liste dieses Fensters wird als \"QXTreeKopie.par\" im selben Ordner gesichert.");
    if (qx::MessageDlg(question, qx::MsgType::Warning, qx::Btn::Yes | qx::Btn::No) == qx::ModalResult::Yes)
        return true;
    // The other list stays; it is asked again at the next change of the list. Every set of
    // this window goes into it, so that the next start and qxctl find them.
    const int code = NodeFiles::WriteTreeFile(copy, TreeLines());
    if (code != 0)
        ShowFailure(NodeFiles::InOutErrorText(code) + QStringLiteral(" --UpdateList-- ") + copy);
    QStringList names;
    for (QTreeWidgetItem* item : SetItems())
        names << item->text(0);
    AddToListOnDisk(names, SaveMode::Ask);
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
    // A set read intact is unchanged; one from the defaults stands for no file or a damaged one.
    if (rec->Changed || lastDamaged_)
        state->OnDisk.reset();
    else
        state->OnDisk = *rec;
    state->Edited = false;
    MarkDamaged(item, lastDamaged_);
}

void TTreeView1::MarkDamaged(QTreeWidgetItem* item, bool damaged)
{
    TSetFile* state = FileState(item);
    if (!state)
        return;
    state->Damaged = damaged;
    item->setToolTip(0, damaged ? QCoreApplication::translate(
                                      "TreeViewUnit",
                                      "Die Datei dieses Parametersatzes ist beschädigt; er zeigt die "
                                      "Grundeinstellungen. Die Datei bleibt, wie sie ist, bis Sie den "
                                      "Satz ändern; dann wird sie als \"…beschaedigt\" aufbewahrt.")
                                : QString());
}

void TTreeView1::Report(const QString& text, SaveMode mode)
{
    if (mode == SaveMode::Ask)
        ShowFailure(text);
    else
        ReportQuietly(text);
}

bool TTreeView1::KeepDamagedSet(QTreeWidgetItem* item, SaveMode mode)
{
    TSetFile* state = FileState(item);
    const QString path = NodeFileName(item->text(0));
    const QFileInfo place(path);
    if (!state->Damaged)
        return true;
    if (place.exists() || place.isSymLink()) {
        const auto kept = NodeFiles::KeepDamaged(path);
        if (!kept) {
            Report(QCoreApplication::translate("TreeViewUnit",
                                               "Die beschädigte Datei %1 kann nicht aufbewahrt werden; "
                                               "der Parametersatz \"%2\" wird nicht gespeichert.")
                       .arg(path, item->text(0)),
                   mode);
            return false;
        }
        const QString text =
            QCoreApplication::translate("TreeViewUnit", "Die beschädigte Datei des Parametersatzes \"%1\" "
                                                        "wurde als %2 aufbewahrt.")
                .arg(item->text(0), *kept);
        if (mode == SaveMode::Ask)
            qx::MessageDlg(text, qx::MsgType::Information, qx::Btn::OK);
        else
            ReportQuietly(text);
    }
    // Nothing stands in the place now; the set's own file goes there.
    state->Seen = FileStamp();
    MarkDamaged(item, false);
    return true;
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
    // A copy kept meanwhile went in unsorted.
    if (!exiting_ && !isSortingEnabled())
        SortAlphabetically(true);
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
        if (qx::MessageDlg(question, qx::MsgType::Warning, qx::Btn::Yes | qx::Btn::No) !=
            qx::ModalResult::Yes)
            return KeepBoth(item, copy, mode);
    }
    if (!KeepDamagedSet(item, mode) || WriteNode(name, *rec, mode) != 0)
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
    ListKeptCopy(item, copy, mode);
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
    MarkDamaged(item, false);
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

// --- versions kept beside a set: findable in the window, at the next start and by qxctl --------

void TTreeView1::ListKeptCopy(QTreeWidgetItem* item, const QString& copy, SaveMode mode)
{
    if (!item->parent() || EintragExists(copy))
        return;
    TNodeRec rec = *Record(item);
    rec.Changed = false;
    rec.Default = false;
    // At the end of the program the exit save walks the entries by index: the copy goes last,
    // where it does not move the ones still to come.
    if (exiting_)
        setSortingEnabled(false);
    QTreeWidgetItem* kept = AddItem(item->parent(), copy, std::make_unique<TNodeRec>(rec));
    TSetFile* state = FileState(kept);
    state->Seen = FileStamp::Of(NodeFileName(copy));
    state->OnDisk = rec;
    AddToListOnDisk({copy}, mode);
}

bool TTreeView1::AddToListOnDisk(const QStringList& names, SaveMode mode)
{
    const QString path = TreeFileName();
    // The list on disk is this window's own: written whole, as every change writes it.
    const bool ours = FileStamp::Of(path) == treeSeen_ && !keepTreeFile_;
    NodeFiles::TreeFileProblem problem = NodeFiles::TreeFileProblem::None;
    auto lines =
        ours ? std::optional<std::vector<THLTreeList>>(TreeLines()) : NodeFiles::ReadTreeFile(path, &problem);
    if (!lines) {
        // One that cannot be read is not replaced here; a missing one gets this window's list.
        if (problem != NodeFiles::TreeFileProblem::Missing) {
            Report(QCoreApplication::translate("TreeViewUnit",
                                               "Die Parametersätze \"%1\" können nicht in die Liste %2 "
                                               "eingetragen werden: sie kann nicht gelesen werden.")
                       .arg(names.join(QStringLiteral("\", \"")), path),
                   mode);
            return false;
        }
        lines = TreeLines();
    }
    if (!ours) {
        QStringList listed;
        for (const THLTreeList& line : *lines) {
            if (line.Level == 0)
                listed.clear();
            else if (line.Level == 1)
                listed << qx::FromCp1252(line.Text);
        }
        if (lines->empty())
            lines->push_back({0, qx::ToCp1252(RootNode ? RootNode->text(0) : QStringLiteral("Quietrix"))
                                     .left(NodeFiles::kTreeTextMax)});
        for (const QString& name : names) {
            if (!listed.contains(name))
                lines->push_back({1, qx::ToCp1252(name).left(NodeFiles::kTreeTextMax)});
        }
    }
    const int code = NodeFiles::WriteTreeFile(path, *lines);
    if (code != 0) {
        Report(NodeFiles::InOutErrorText(code) + QStringLiteral(" --UpdateList-- ") + path, mode);
        return false;
    }
    if (ours)
        treeSeen_ = FileStamp::Of(path);
    return true;
}
