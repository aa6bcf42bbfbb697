#pragma once

#include "link/LinkInterfaces.h"
#include "platform/PressedKeys.h"
#include "sets/FileStamp.h"
#include "sets/NodeFilesUnit.h"

#include <QTreeWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QMenu;
class QStyleOptionViewItem;
class QTimer;

// What the window knows of a set's file beside the record.
struct TSetFile {
    FileStamp Seen;                 // the file as the window last read or wrote it
    std::optional<TNodeRec> OnDisk; // the set that file holds; none for a missing or bad file
    bool Edited = false;            // changed in the window since, not only defaults for a missing file
    bool Damaged = false; // the file is there but holds no set: kept aside before the set is written

    // A changed set whose values its file does not hold yet.
    bool Unsaved(const TNodeRec& rec) const;
};

// Counts the sets that went from unchanged to changed; it sizes the progress bar of the
// exit save.
class TValChanged {
public:
    bool reset();
    // Gives true, the new Changed of the set; counts the set when it was not yet changed.
    bool Add(bool AllreadyChanged);
    int GetCount() const { return Count; }

private:
    int Count = 0;
};

// Counters of the exit release.
class TNodes {
public:
    bool Reset();
    void AddCnt() { ++Count_; }
    void AddSize(int s) { Size += s; }
    int GetCount() const { return Count_; }
    void SetCount(int count) { Count_ = count; }
    int GetSize() const { return Size; }

private:
    int Count_ = 0;
    int Size = 0;
};

// What the tree needs of the main window. It may be asked at any time, also while the window
// is still being built: a status bar that does not exist yet is a null pointer.
class ITreeHost {
public:
    virtual ~ITreeHost() = default;
    virtual IStatusBar* TreeStatus() = 0;
    virtual void ProgressDoneDelayed() = 0;
    // The "Service" menu works only on the device.
    virtual void EnableServiceMenu(bool enabled) = 0;
    // Called before another item becomes the selected one: whatever waits to be stored for
    // the selected item must reach it now.
    virtual void FinishPendingStores() = 0;
};

// The tree of the parameter sets: the root is the device (online mode), each entry below it a
// stored set (file mode). The device link asks the accessors before every register and wiper
// command; while a set is selected they serve it instead of the device.
class TTreeView1 : public QTreeWidget, public INodeAccess {
    Q_OBJECT
public:
    static constexpr int kRootHelpContext = 200;
    static constexpr int kEntryHelpContext = 210;
    static constexpr int kNameLength = 32;
    // A changed set is written this long after its first unsaved change, so that an end of
    // the program that no one can handle (power cut, SIGKILL) loses at most these seconds.
    static constexpr int kAutoSaveMs = 3000;

    TTreeView1(QWidget* AOwner, ITreeHost* host);
    ~TTreeView1() override;

    // --- mode ---------------------------------------------------------------------------
    bool RootLevelSelected() const;
    // The selected entry's set; null while the root or nothing is selected.
    TNodeRec* SelectedRecord() const;
    static TNodeRec* Record(QTreeWidgetItem* item);
    static TSetFile* FileState(QTreeWidgetItem* item);
    static int Level(const QTreeWidgetItem* item);

    // --- accessors of the device link ---------------------------------------------------
    bool StoredSetSelected() const override;
    bool WertToNode(std::uint8_t Poti, std::uint8_t Reg, int Wert) override;
    bool WertFromNode(std::uint8_t Poti, std::uint8_t Reg, int& Wert) override;
    bool WCRToNode(std::uint8_t Poti, int Wert) override;
    bool WCRFromNode(std::uint8_t Poti, int& Wert) override;
    bool XFRToNode() override;

    // --- files ----------------------------------------------------------------------------
    static void DefaultNodeData(TNodeRec& rec);
    static QString IOErrorText(int code);
    static QString NodeFileName(const QString& name);
    static QString TreeFileName();
    void LoadNode(const QString& name, TNodeRec& rec);
    void SaveNode(const QString& name, const TNodeRec& rec);
    void NewNodeData(TNodeRec rec);
    bool LoadTree();
    void UpdateList();

    // --- commands -------------------------------------------------------------------------
    void TVKeyUp(int key);
    void NeuerEintragClick();
    void EintragUmbenennenClick();
    void EintragEntfernenClick();
    void EinstellungenZumClick();
    void EinstellungenVomClick();
    void TransferAll();
    bool EintragExists(const QString& name) const;
    // Saves every changed set and releases all sets; gives the number released.
    int ClearNodeData1();
    // Writes every set with unsaved changes now, without a question: the program ends
    // without its window (a signal, the end of the session, a lost display). A set that
    // another program wrote meanwhile keeps that file; the window's version goes beside it.
    // False when a set could not be saved.
    bool SaveQuietly();
    // The timed save: every set with unsaved changes, asking before it overwrites a file that
    // another program wrote meanwhile.
    void AutoSave();
    bool AutoSavePending() const;

    // Font and colours of one item as drawn.
    void TVCustomDrawItem(QStyleOptionViewItem& option) const;

    // The popup that opens on a right click: the one built for the selected item.
    QMenu* PopupMenu() const { return popup_; }

    QTreeWidgetItem* RootNode = nullptr;
    QTreeWidgetItem* EintragNode = nullptr;
    std::unique_ptr<TNodeRec> NodePtr;
    TValChanged ValChanged;
    TNodes Nodes;
    bool FehlerHinweis = true;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    void TVChange(QTreeWidgetItem* current);
    void ReadNodeData();
    void ControlsToNode();
    void ShowTransferError();
    void SortAlphabetically(bool on);

    void AddMenuItem(QMenu* menu, const QString& caption, std::function<void()> click);
    void CreateRootPopUpMenu();
    void CreateEintragPopUpMenu();
    QMenu* NewPopUpMenu(QMenu*& kind);

    void NewRoot(const QString& text);
    void AddLoadedEintrag(const QString& name);
    void AddEintrag(QTreeWidgetItem* parent, const QString& name);
    QTreeWidgetItem* AddItem(QTreeWidgetItem* parent, const QString& name, std::unique_ptr<TNodeRec> data);
    static void ReleaseRecord(QTreeWidgetItem* item);
    void TakeTreeLine(const THLTreeList& line);
    void AskSuppress(const QString& text);
    const QTreeWidgetItem* FindEintrag(const QString& name, const QTreeWidgetItem* except) const;
    QTreeWidgetItem* ItemSelectedAfterRemoving(QTreeWidgetItem* item) const;
    bool AskName(const QString& title, QString& name);
    TNodeRec* ServedRecord() const;
    void MarkEdited(QTreeWidgetItem* item);
    void ScheduleAutoSave();
    void StartFileState(QTreeWidgetItem* item);

    enum class SaveMode { Ask, Quiet };
    int WriteNode(const QString& name, const TNodeRec& rec, SaveMode mode);
    bool SaveSet(QTreeWidgetItem* item, SaveMode mode);
    bool KeepBoth(QTreeWidgetItem* item, const QString& copy, SaveMode mode);
    bool TakeOver(QTreeWidgetItem* item, bool show = true);
    void TakeOverIfUnchanged(QTreeWidgetItem* item);
    QString CopyName(const QString& name) const;
    bool MayWriteTreeFile();
    bool KeepDamagedTreeFile();
    void ReportListNotRead();
    void MarkDamaged(QTreeWidgetItem* item, bool damaged);
    bool KeepDamagedSet(QTreeWidgetItem* item, SaveMode mode);
    void ListKeptCopy(QTreeWidgetItem* item, const QString& copy, SaveMode mode);
    bool AddToListOnDisk(const QStringList& names, SaveMode mode);
    void Report(const QString& text, SaveMode mode);
    std::vector<THLTreeList> TreeLines();
    // The entries below every top-level item, in tree order.
    QList<QTreeWidgetItem*> SetItems() const;
    static std::int32_t* StatusField(TNodeRec& rec, std::uint8_t Poti, std::uint8_t Reg);
    static std::int32_t* WiperField(TNodeRec& rec, std::uint8_t Poti);
    bool LinkBusy() const;
    // Runs action now, or when the link's running exchange has ended.
    void WhenLinkFree(std::function<void()> action);
    IStatusBar* Status() const;
    void ProgressDoneDelayed() const;

    ITreeHost* host_;
    QMenu* RootPopUpMenu = nullptr;
    QMenu* EintragPopUpMenu = nullptr;
    QMenu* popup_ = nullptr;
    qx::PressedKeys pressedKeys_;
    // The set file as LoadNode found it, before it read it, and whether it held no set.
    FileStamp lastLoaded_;
    bool lastDamaged_ = false;
    // Why the tree file could not be read at start; one that is there but unreadable is kept
    // aside before a new list replaces it.
    NodeFiles::TreeFileProblem treeProblem_ = NodeFiles::TreeFileProblem::None;
    bool keepTreeFile_ = false;
    // The tree file as the window last read or wrote it.
    FileStamp treeSeen_;
    QTimer* autoSave_ = nullptr;
    bool exiting_ = false;
};
