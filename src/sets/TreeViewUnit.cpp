// The tree control: construction, selection and mode, the accessors of the device link,
// drawing, keys and popups.

#include "TreeViewUnit.h"

#include "link/QXSendReceiveUtil.h"
#include "model/ParameterMap.h"
#include "params/Globals.h"
#include "params/WeichenUnit.h"
#include "platform/ControlStyle.h"
#include "platform/HelpViewer.h"
#include "platform/MessageBox.h"
#include "sets/MaskEditUnit.h"

#include <QCollator>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTimer>

#include <array>

namespace {

constexpr int kItemType = QTreeWidgetItem::UserType + 1;
const QColor kHotColour(0, 0, 255);
const QColor kSelectedText(255, 255, 255);
const QColor kUnfocusedSelection(144, 144, 144);
const QColor kDamagedColour(160, 0, 0);

// Alphabetical in the user's language; the case of letters decides only between texts that
// are otherwise equal. Without a language (the "C" locale) the program's own, German, sorts.
const QCollator& TreeCollator()
{
    static const QCollator collator = [] {
        QLocale locale;
        if (locale.language() == QLocale::C)
            locale = QLocale(QLocale::German, QLocale::Germany);
        QCollator result(locale);
        result.setCaseSensitivity(Qt::CaseSensitive);
        return result;
    }();
    return collator;
}

// An item of the tree; an entry owns its parameter set.
class TTreeItem final : public QTreeWidgetItem {
public:
    TTreeItem()
        : QTreeWidgetItem(kItemType)
    {
    }

    bool operator<(const QTreeWidgetItem& other) const override
    {
        return TreeCollator().compare(text(0), other.text(0)) < 0;
    }

    std::unique_ptr<TNodeRec> Data;
    TSetFile File;
};

class TTreeItemDelegate final : public QStyledItemDelegate {
public:
    explicit TTreeItemDelegate(TTreeView1* tree)
        : QStyledItemDelegate(tree)
        , tree_(tree)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        tree_->TVCustomDrawItem(*option);
    }

private:
    TTreeView1* tree_;
};

// Tells the tree before the current item changes, whatever changes it: a click, a key, the
// program.
class TSelectionModel final : public QItemSelectionModel {
public:
    TSelectionModel(QAbstractItemModel* model, QObject* parent, std::function<void()> beforeChange)
        : QItemSelectionModel(model, parent)
        , beforeChange_(std::move(beforeChange))
    {
    }

    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override
    {
        if (index != currentIndex())
            beforeChange_();
        QItemSelectionModel::setCurrentIndex(index, command);
    }

private:
    std::function<void()> beforeChange_;
};

} // namespace

// --- counters ------------------------------------------------------------------------------

bool TValChanged::reset()
{
    Count = 0;
    return false;
}

bool TValChanged::Add(bool AllreadyChanged)
{
    if (!AllreadyChanged)
        ++Count;
    return true;
}

bool TNodes::Reset()
{
    Count_ = 0;
    Size = 0;
    return false;
}

// --- construction ----------------------------------------------------------------------------

TTreeView1::TTreeView1(QWidget* AOwner, ITreeHost* host)
    : QTreeWidget(AOwner)
    , host_(host)
{
    setColumnCount(1);
    setHeaderHidden(true);
    // A screen reader hears the hidden header too: without a label it says "1".
    setHeaderLabel(QCoreApplication::translate("TreeViewUnit", "Parametersätze"));
    setAccessibleName(QCoreApplication::translate("TreeViewUnit", "Parametersätze"));
    header()->setSortIndicator(0, Qt::AscendingOrder);
    setSelectionMode(QAbstractItemView::SingleSelection);
    QItemSelectionModel* defaultModel = selectionModel();
    setSelectionModel(new TSelectionModel(model(), this, [this] {
        if (host_)
            host_->FinishPendingStores();
    }));
    delete defaultModel;
    // Names change only through the rename command, which checks them.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    setItemDelegate(new TTreeItemDelegate(this));
    setFont(qx::ControlFont());
    qx::SetHint(this, QCoreApplication::translate("TreeViewUnit", "Daten verwalten (Hilfe: Selektieren/F1)"));
    qx::SetHelpContext(this, kRootHelpContext);
    SortAlphabetically(false);

    autoSave_ = new QTimer(this);
    autoSave_->setSingleShot(true);
    connect(autoSave_, &QTimer::timeout, this, &TTreeView1::AutoSave);

    // They stand until the tree file gives a root.
    AddItem(nullptr, QCoreApplication::translate("TreeViewUnit", "Setupeinstellungen Quietrix"), nullptr);
    RootNode = AddItem(nullptr, QCoreApplication::translate("TreeViewUnit", "Setupeinstellungen"), nullptr);
    CreateRootPopUpMenu();
    FehlerHinweis = true;
    if (!LoadTree())
        ReportListNotRead();
    SortAlphabetically(true);

    // From the selection model itself: QTreeWidget's own item signals stay with the model it
    // made and are silent.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) { TVChange(itemFromIndex(current)); });
    // As the Windows control does when it first gets the focus: the program starts online.
    setCurrentItem(RootNode);
}

TTreeView1::~TTreeView1()
{
    // The items go after this; their removal must not run the selection handling against a
    // main window that is being torn down.
    blockSignals(true);
    host_ = nullptr;
}

QTreeWidgetItem* TTreeView1::AddItem(QTreeWidgetItem* parent, const QString& name,
                                     std::unique_ptr<TNodeRec> data)
{
    auto* item = new TTreeItem;
    item->setText(0, name);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->Data = std::move(data);
    if (parent)
        parent->addChild(item);
    else
        addTopLevelItem(item);
    return item;
}

void TTreeView1::SortAlphabetically(bool on)
{
    setSortingEnabled(on);
    if (on)
        sortItems(0, Qt::AscendingOrder);
}

// --- selection and mode ----------------------------------------------------------------------

int TTreeView1::Level(const QTreeWidgetItem* item)
{
    int level = 0;
    for (const QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent())
        ++level;
    return level;
}

TNodeRec* TTreeView1::Record(QTreeWidgetItem* item)
{
    if (!item || item->type() != kItemType)
        return nullptr;
    return static_cast<TTreeItem*>(item)->Data.get();
}

TSetFile* TTreeView1::FileState(QTreeWidgetItem* item)
{
    if (!item || item->type() != kItemType)
        return nullptr;
    return &static_cast<TTreeItem*>(item)->File;
}

QList<QTreeWidgetItem*> TTreeView1::SetItems() const
{
    QList<QTreeWidgetItem*> items;
    for (int top = 0; top < topLevelItemCount(); ++top) {
        QTreeWidgetItem* root = topLevelItem(top);
        for (int i = 0; i < root->childCount(); ++i)
            items << root->child(i);
    }
    return items;
}

void TTreeView1::ReleaseRecord(QTreeWidgetItem* item)
{
    if (item && item->type() == kItemType)
        static_cast<TTreeItem*>(item)->Data.reset();
}

bool TTreeView1::RootLevelSelected() const
{
    const QTreeWidgetItem* item = currentItem();
    return item && Level(item) == 0;
}

bool TTreeView1::StoredSetSelected() const
{
    const QTreeWidgetItem* item = currentItem();
    return item && Level(item) != 0;
}

TNodeRec* TTreeView1::SelectedRecord() const
{
    return StoredSetSelected() ? Record(currentItem()) : nullptr;
}

void TTreeView1::TVChange(QTreeWidgetItem* current)
{
    if (!current) {
        if (host_)
            host_->EnableServiceMenu(false);
        popup_ = nullptr;
        return;
    }
    if (RootLevelSelected()) {
        CreateRootPopUpMenu();
        if (host_)
            host_->EnableServiceMenu(true);
        return;
    }
    if (host_)
        host_->EnableServiceMenu(false);
    CreateEintragPopUpMenu();
    TakeOverIfUnchanged(current);
    ReadNodeData();
}

void TTreeView1::ReadNodeData()
{
    ForceDevice = false;
    if (!SendReceive)
        return;
    if (SendReceive->ReadAll() && Weiche)
        Weiche->AllButtons(true);
    ProgressDoneDelayed();
}

// --- accessors -------------------------------------------------------------------------------

TNodeRec* TTreeView1::ServedRecord() const
{
    return ForceDevice ? nullptr : SelectedRecord();
}

std::int32_t* TTreeView1::StatusField(TNodeRec& rec, std::uint8_t Poti, std::uint8_t Reg)
{
    const std::array<std::int32_t*, qxmodel::kStatusWords> words = {
        &rec.QXStatus0, &rec.QXStatus1, &rec.QXStatus2, &rec.QXStatus3, &rec.QXStatus4};
    for (std::size_t word = 0; word < words.size(); ++word) {
        const qxmodel::RegisterPlace place = qxmodel::kStatusRegisters[word];
        if (place.poti == Poti && place.reg == Reg)
            return words[word];
    }
    return nullptr;
}

std::int32_t* TTreeView1::WiperField(TNodeRec& rec, std::uint8_t Poti)
{
    switch (Poti) {
    case 0: return &rec.OutputPegel;
    case 1: return &rec.MikrofonPegel1;
    case 2: return &rec.MikrofonPegel2;
    default: return nullptr;
    }
}

bool TTreeView1::WertToNode(std::uint8_t Poti, std::uint8_t Reg, int Wert)
{
    TNodeRec* rec = ServedRecord();
    if (!rec)
        return false;
    if (std::int32_t* field = StatusField(*rec, Poti, Reg))
        *field = Wert;
    rec->Changed = ValChanged.Add(rec->Changed);
    MarkEdited(currentItem());
    return true;
}

bool TTreeView1::WertFromNode(std::uint8_t Poti, std::uint8_t Reg, int& Wert)
{
    TNodeRec* rec = ServedRecord();
    if (!rec)
        return false;
    if (const std::int32_t* field = StatusField(*rec, Poti, Reg))
        Wert = *field;
    return true;
}

bool TTreeView1::WCRToNode(std::uint8_t Poti, int Wert)
{
    TNodeRec* rec = ServedRecord();
    if (!rec)
        return false;
    if (std::int32_t* field = WiperField(*rec, Poti))
        *field = Wert;
    rec->Changed = ValChanged.Add(rec->Changed);
    MarkEdited(currentItem());
    return true;
}

bool TTreeView1::WCRFromNode(std::uint8_t Poti, int& Wert)
{
    TNodeRec* rec = ServedRecord();
    if (!rec)
        return false;
    if (const std::int32_t* field = WiperField(*rec, Poti))
        Wert = *field;
    return true;
}

bool TTreeView1::XFRToNode()
{
    // The set is its own permanent store.
    return ServedRecord() != nullptr;
}

// --- drawing ---------------------------------------------------------------------------------

void TTreeView1::TVCustomDrawItem(QStyleOptionViewItem& option) const
{
    option.font.setBold(false);
    option.font.setItalic(false);
    option.font.setUnderline(false);
    // A set whose file holds no set: the defaults it shows are not that file's.
    if (const TSetFile* state = FileState(itemFromIndex(option.index)); state && state->Damaged) {
        option.font.setItalic(true);
        option.palette.setColor(QPalette::Text,
                                qx::ReadableOn(option.palette.color(QPalette::Base), kDamagedColour));
    }
    if (option.state & QStyle::State_MouseOver) {
        // On a user's dark field the blue would not read; a lighter blue does.
        option.palette.setColor(QPalette::Text,
                                qx::ReadableOn(option.palette.color(QPalette::Base), kHotColour));
        option.font.setUnderline(true);
    }
    if (option.state & QStyle::State_Selected) {
        option.palette.setColor(QPalette::HighlightedText, kSelectedText);
        // Without the focus the selection stays visible in grey.
        if (!hasFocus())
            option.palette.setColor(QPalette::Highlight, kUnfocusedSelection);
    }
}

// --- keys, mouse, popups ---------------------------------------------------------------------

bool TTreeView1::LinkBusy() const
{
    // While the link talks to the device the selection must stay what the running exchange
    // asks the accessors about.
    return SendReceive && SendReceive->Busy();
}

void TTreeView1::WhenLinkFree(std::function<void()> action)
{
    // While the link talks to the device the selection must stay what the running exchange
    // asks the accessors about; what the user did meanwhile is carried out when it has ended.
    QPointer<TTreeView1> self(this);
    auto guarded = [self, action = std::move(action)] {
        if (self)
            action();
    };
    if (SendReceive)
        SendReceive->Defer(std::move(guarded));
    else
        guarded();
}

void TTreeView1::keyPressEvent(QKeyEvent* event)
{
    pressedKeys_.Pressed(event);
    if (LinkBusy()) {
        event->accept();
        std::shared_ptr<QKeyEvent> key(event->clone());
        WhenLinkFree([this, key] { QTreeWidget::keyPressEvent(key.get()); });
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void TTreeView1::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
    if (!pressedKeys_.Released(event))
        return;
    const int key = WindowsKeyCode(event->key());
    WhenLinkFree([this, key] { TVKeyUp(key); });
}

void TTreeView1::focusOutEvent(QFocusEvent* event)
{
    pressedKeys_.Clear();
    QTreeWidget::focusOutEvent(event);
}

void TTreeView1::mousePressEvent(QMouseEvent* event)
{
    // A right click opens the selected item's popup without selecting the item under it.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    if (LinkBusy()) {
        event->accept();
        const QPersistentModelIndex index(indexAt(event->position().toPoint()));
        WhenLinkFree([this, index] {
            if (index.isValid())
                setCurrentIndex(index);
        });
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void TTreeView1::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    const QPoint where = event->globalPos();
    WhenLinkFree([this, where] {
        if (popup_)
            popup_->exec(where);
    });
}

QItemSelectionModel::SelectionFlags TTreeView1::selectionCommand(const QModelIndex& index,
                                                                 const QEvent*) const
{
    // The selected item is always the current one; a Ctrl click does not unselect it.
    return index.isValid() ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate;
}

void TTreeView1::AddMenuItem(QMenu* menu, const QString& caption, std::function<void()> click)
{
    if (caption == QLatin1String("-")) {
        menu->addSeparator();
        return;
    }
    QAction* item = menu->addAction(caption);
    if (!click)
        return;
    // A poll tick running while the popup is open may be mid-exchange when the item is
    // chosen; the command then waits for the exchange to end.
    connect(item, &QAction::triggered, this, [click = std::move(click)] {
        if (SendReceive)
            SendReceive->Defer(click);
        else
            click();
    });
}

QMenu* TTreeView1::NewPopUpMenu(QMenu*& kind)
{
    // Later, not now: the old popup may be the one whose command is running.
    if (kind)
        kind->deleteLater();
    kind = new QMenu(this);
    popup_ = kind;
    return kind;
}

void TTreeView1::CreateRootPopUpMenu()
{
    QMenu* menu = NewPopUpMenu(RootPopUpMenu);
    AddMenuItem(menu, QCoreApplication::translate("TreeViewUnit", "&Neuen Eintrag hinzufügen"),
                [this] { NeuerEintragClick(); });
    AddMenuItem(menu, QStringLiteral("-"), {});
    AddMenuItem(menu, QCoreApplication::translate("TreeViewUnit", "&Hilfe"),
                [] { qx::ShowHelpTopic(kRootHelpContext); });
    AddMenuItem(menu, QCoreApplication::translate("TreeViewUnit", "&Abbrechen"), {});
}

void TTreeView1::CreateEintragPopUpMenu()
{
    QMenu* menu = NewPopUpMenu(EintragPopUpMenu);
    AddMenuItem(menu, QCoreApplication::translate("TreeViewUnit", "Einstellungen &zum Quietrix"),
                [this] { EinstellungenZumClick(); });
    AddMenuItem(menu, QCoreApplication::translate("TreeViewUnit", "Einstellungen &vom Quietrix"),
                [this] { EinstellungenVomClick(); });
    AddMenuItem(menu, QCoreApplication::translate("TreeViewUnit", "Eintrag &umbenennen"),
                [this] { EintragUmbenennenClick(); });
    AddMenuItem(menu, QCoreApplication::translate("TreeViewUnit", "Eintrag &entfernen"),
                [this] { EintragEntfernenClick(); });
    AddMenuItem(menu, QStringLiteral("-"), {});
    AddMenuItem(menu, QCoreApplication::translate("TreeViewUnit", "&Hilfe"),
                [] { qx::ShowHelpTopic(kEntryHelpContext); });
    AddMenuItem(menu, QCoreApplication::translate("TreeViewUnit", "&Abbrechen"), {});
}

// --- host ------------------------------------------------------------------------------------

IStatusBar* TTreeView1::Status() const
{
    return host_ ? host_->TreeStatus() : nullptr;
}

void TTreeView1::ProgressDoneDelayed() const
{
    if (host_)
        host_->ProgressDoneDelayed();
}
