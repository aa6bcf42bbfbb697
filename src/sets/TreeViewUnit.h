#pragma once

#include "link/LinkInterfaces.h"
#include "platform/PressedKeys.h"
#include "sets/NodeFilesUnit.h"

#include <QTreeWidget>

#include <cstdint>
#include <functional>
#include <memory>

class QMenu;
class QStyleOptionViewItem;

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

    TTreeView1(QWidget* AOwner, ITreeHost* host);
    ~TTreeView1() override;

    // --- mode ---------------------------------------------------------------------------
    bool RootLevelSelected() const;
    // The selected entry's set; null while the root or nothing is selected.
    TNodeRec* SelectedRecord() const;
    static TNodeRec* Record(QTreeWidgetItem* item);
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
};
