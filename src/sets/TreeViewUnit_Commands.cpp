// What the user does with the sets: create, rename, delete, send to the device, fill from the
// device, and the save at exit.

#include "TreeViewUnit.h"

#include "link/QXSendReceiveUtil.h"
#include "model/SetTransfer.h"
#include "params/Globals.h"
#include "params/WeichenUnit.h"
#include "platform/CodePage.h"
#include "platform/MessageBox.h"
#include "sets/EingabeUnit.h"
#include "sets/SetFolderUnit.h"

#include <QCoreApplication>
#include <QTimer>

#include <array>
#include <exception>

namespace {

constexpr int kVkReturn = 13;
constexpr int kVkDelete = 46;

// Up to 32 letters or digits.
const QString kNameMask(TTreeView1::kNameLength, QLatin1Char('a'));

// A set's file is named by its name, the tree file holds the name in the Windows code page;
// a name the code page cannot hold (pasted from another script) would name a file that the
// tree file never finds again.
bool NameFitsTreeFile(const QString& name)
{
    return qx::FromCp1252(qx::ToCp1252(name)) == name;
}

void ShowInvalidName()
{
    qx::MessageDlg(QCoreApplication::translate("TreeViewUnit", "Dateiname ungültig"), qx::MsgType::Error,
                   qx::Btn::OK);
}

// A name that fits the list but not the file system could never be saved.
bool ShowIfTooLongForAFile(const QString& name)
{
    if (SetFolder::NameFitsFileSystem(AppDataFolder, name))
        return false;
    qx::MessageDlg(QCoreApplication::translate("TreeViewUnit",
                                               "Der Name \"%1\" ist zu lang für einen Dateinamen im Ordner "
                                               "\"Parameter\"; wählen Sie bitte einen kürzeren.")
                       .arg(name),
                   qx::MsgType::Error, qx::Btn::OK);
    return true;
}

void ShowNameExists(const QString& name)
{
    qx::MessageDlg(QLatin1Char('"') + name +
                       QCoreApplication::translate(
                           "TreeViewUnit", "\" bereits vorhanden, wählen Sie bitte eine andere Bezeichnung!"),
                   qx::MsgType::Information, qx::Btn::OK);
}

} // namespace

void TTreeView1::TVKeyUp(int key)
{
    QTreeWidgetItem* item = currentItem();
    if (!item)
        return;
    if (Level(item) == 0) {
        if (key == kVkReturn)
            NeuerEintragClick();
        return;
    }
    if (key == kVkReturn)
        EintragUmbenennenClick();
    else if (key == kVkDelete)
        EintragEntfernenClick();
}

bool TTreeView1::AskName(const QString& title, QString& name)
{
    TEingabe dialog(this, kNameMask);
    if (!name.isEmpty())
        dialog.SetErgebnis(name);
    dialog.SetTitle(title);
    if (!dialog.GetExecute())
        return false;
    name = dialog.GetErgebnis();
    return true;
}

const QTreeWidgetItem* TTreeView1::FindEintrag(const QString& name, const QTreeWidgetItem* except) const
{
    // Every top-level item counts: the tree file lists all entries below one root, so two
    // entries of one name below the two provisional roots would share one file.
    for (int top = 0; top < topLevelItemCount(); ++top) {
        const QTreeWidgetItem* root = topLevelItem(top);
        for (int i = 0; i < root->childCount(); ++i) {
            const QTreeWidgetItem* child = root->child(i);
            if (child != except && child->text(0) == name)
                return child;
        }
    }
    return nullptr;
}

bool TTreeView1::EintragExists(const QString& name) const
{
    return FindEintrag(name, nullptr) != nullptr;
}

void TTreeView1::NeuerEintragClick()
{
    QTreeWidgetItem* parent = currentItem();
    QString name;
    if (!parent ||
        !AskName(QCoreApplication::translate("TreeViewUnit", "Parameterdatei neu erstellen"), name))
        return;
    if (!NameFitsTreeFile(name)) {
        ShowInvalidName();
        return;
    }
    if (ShowIfTooLongForAFile(name))
        return;
    if (EintragExists(name)) {
        ShowNameExists(name);
        return;
    }
    // The new line goes last into the tree file; the screen shows it in its sorted place.
    SortAlphabetically(false);
    AddEintrag(parent, name);
    parent->setExpanded(true);
    SortAlphabetically(true);
}

void TTreeView1::AddEintrag(QTreeWidgetItem* parent, const QString& name)
{
    TNodeRec rec;
    LoadNode(name, rec);
    NewNodeData(rec);
    QTreeWidgetItem* item = AddItem(parent, name, std::move(NodePtr));
    StartFileState(item);
    if (FileState(item)->Unsaved(*Record(item)))
        ScheduleAutoSave();
    UpdateList();
}

void TTreeView1::EintragUmbenennenClick()
{
    QTreeWidgetItem* item = currentItem();
    if (!item || Level(item) == 0)
        return;
    QString name = item->text(0);
    if (!AskName(QCoreApplication::translate("TreeViewUnit", "Parameterdatei umbenennen"), name))
        return;
    if (name.isEmpty() || !NameFitsTreeFile(name)) {
        ShowInvalidName();
        return;
    }
    if (ShowIfTooLongForAFile(name))
        return;
    // Two entries of one name would share one file, and the exit save would overwrite one set
    // with the other.
    if (FindEintrag(name, item)) {
        ShowNameExists(name);
        return;
    }
    item->setText(0, name);
    if (TNodeRec* rec = Record(item))
        rec->Changed = true;
    // The file of the new name, as it is now, is the one the set replaces.
    if (TSetFile* state = FileState(item)) {
        state->Seen = FileStamp::Of(NodeFileName(name));
        state->OnDisk.reset();
        MarkDamaged(item, false);
    }
    MarkEdited(item);
    UpdateList();
}

QTreeWidgetItem* TTreeView1::ItemSelectedAfterRemoving(QTreeWidgetItem* item) const
{
    QTreeWidgetItem* parent = item->parent();
    const int index = parent->indexOfChild(item);
    if (index + 1 < parent->childCount())
        return parent->child(index + 1);
    if (index > 0)
        return parent->child(index - 1);
    return parent;
}

void TTreeView1::EintragEntfernenClick()
{
    QTreeWidgetItem* item = currentItem();
    if (!item || Level(item) == 0)
        return;
    const QString question =
        QCoreApplication::translate("TreeViewUnit", "Wollen Sie wirklich den Eintrag \"") + item->text(0) +
        QCoreApplication::translate("TreeViewUnit", "\" aus der Liste löschen?");
    if (qx::MessageDlg(question, qx::MsgType::Confirmation, qx::Btn::Yes | qx::Btn::No) !=
        qx::ModalResult::Yes)
        return;
    // The neighbour is selected (and shown) before the entry goes, as the Windows control does.
    setCurrentItem(ItemSelectedAfterRemoving(item));
    delete item;
    UpdateList();
}

void TTreeView1::EinstellungenZumClick()
{
    ForceDevice = true;
    TransferAll();
}

void TTreeView1::EinstellungenVomClick()
{
    ForceDevice = true;
    const bool read = SendReceive && SendReceive->ReadAll();
    ProgressDoneDelayed();
    if (!read) {
        // The controls now hold whatever the device gave before it failed; none of it may
        // reach the set.
        ForceDevice = false;
        ReadNodeData();
        ShowTransferError();
        return;
    }
    ControlsToNode();
}

void TTreeView1::ControlsToNode()
{
    ForceDevice = false;
    TransferAll();
}

void TTreeView1::TransferAll()
{
    ReadingDevice = false;
    IStatusBar* status = Status();
    if (status)
        status->ProgressInit(static_cast<int>(qxmodel::kSetTransferOrder.size()));
    // Each control's handler in turn, each judged by its own send: a change a person made
    // meanwhile is sent after it and has no say in whether the transfer goes on.
    const bool complete = qxmodel::TransferSet({
        [this](qxmodel::ParameterId id) { return Weiche && Weiche->Transfer(id, this); },
        [] {
            if (SendReceive)
                SendReceive->WaitFor_E2Rom_Rdy();
        },
        [status] {
            if (status)
                status->ProgressIncrement(1);
        },
    });
    if (!complete)
        ShowTransferError();
    ProgressDoneDelayed();
}

void TTreeView1::ShowTransferError()
{
    qx::MessageDlg(TSendReceive::NotConnectedText(), qx::MsgType::Error, qx::Btn::OK);
}

int TTreeView1::ClearNodeData1()
{
    IStatusBar* status = Status();
    try {
        if (status) {
            status->ShowMessage(QCoreApplication::translate("TreeViewUnit", "Knoteneinstellungen sichern.."));
            status->ProgressInit(ValChanged.GetCount());
        }
        Nodes.Reset();
        FehlerHinweis = true;
        exiting_ = true;
        autoSave_->stop();
        // The sets below every top-level item: a set made below the provisional second root
        // is the user's as much as any other.
        for (int top = 0; top < topLevelItemCount(); ++top) {
            QTreeWidgetItem* root = topLevelItem(top);
            for (int i = 0; i < root->childCount(); ++i) {
                QTreeWidgetItem* child = root->child(i);
                const TNodeRec* rec = Record(child);
                if (!rec)
                    continue;
                if (rec->Changed) {
                    // Written already by the timed save unless changed since.
                    SaveSet(child, SaveMode::Ask);
                    if (status)
                        status->ProgressIncrement(1);
                }
                Nodes.AddCnt();
                Nodes.AddSize(4);
                ReleaseRecord(child);
            }
        }
        qx::MessageDlg(QCoreApplication::translate("TreeViewUnit", "Programm wird beendet."),
                       qx::MsgType::Information, qx::Btn::OK);
        if (status) {
            status->ProgressDone();
            status->ClearMessage();
        }
        return Nodes.GetCount();
    } catch (const std::exception& error) {
        qx::MessageDlg(QString::fromLocal8Bit(error.what()) + QStringLiteral(" --ClearNodeData-- "),
                       qx::MsgType::Error, qx::Btn::OK);
        return 0;
    }
}
