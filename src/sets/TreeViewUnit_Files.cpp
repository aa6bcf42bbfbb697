// The set files and the tree file: where they lie, reading and writing them, their messages.

#include "TreeViewUnit.h"

#include "platform/CodePage.h"
#include "platform/MessageBox.h"
#include "sets/SetFolderUnit.h"
#include "params/Globals.h"

#include <QFileInfo>
#include <QTreeWidgetItemIterator>

#include <exception>

namespace {

const QString kSuppressQuestion = QStringLiteral("Diese Anzeige ab dem nächsten Mal unterdrücken? ");

using SetFolder::IsSafeSetName;

void ShowFailure(const QString& text)
{
    qx::MessageDlg(text, qx::MsgType::Error, qx::Btn::OK);
}

QString FailureText(const std::exception& error)
{
    return QString::fromLocal8Bit(error.what());
}

void ReportUnsafeName(const QString& name)
{
    QString shown = name;
    shown.replace(QChar(u'\0'), QStringLiteral("\\0"));
    qx::MessageDlg(QStringLiteral("Der Eintrag \"") + shown +
                       QStringLiteral("\" der Liste wird übergangen: sein Name kann kein Dateiname im Ordner "
                                      "\"Parameter\" sein.\r") +
                       TTreeView1::TreeFileName(),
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
    try {
        const QString path = NodeFileName(name);
        // A missing file or a wrong marker leaves the defaults, silently.
        if (!IsSafeSetName(name) || !QFileInfo::exists(path))
            return;
        const NodeFiles::TNodeFileRead read = NodeFiles::ReadNodeFile(path);
        if (read.code != 0) {
            AskSuppress(IOErrorText(read.code) + QLatin1Char('\r') + path +
                        QStringLiteral(" konnte nicht gelesen werden!\r\r") + kSuppressQuestion);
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
    try {
        if (!IsSafeSetName(name))
            return;
        const QString path = NodeFileName(name);
        const int code = NodeFiles::WriteNodeFile(path, rec);
        if (code != 0)
            AskSuppress(IOErrorText(code) + QStringLiteral("\rFehler beim Schreiben der Knotendatei\r") + path +
                        QStringLiteral("\r\r") + kSuppressQuestion);
    } catch (const std::exception& error) {
        ShowFailure(FailureText(error) + QStringLiteral(" --SaveNode--"));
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
}

void TTreeView1::UpdateList()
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
    const int code = NodeFiles::WriteTreeFile(TreeFileName(), lines);
    if (code != 0)
        ShowFailure(NodeFiles::InOutErrorText(code) + QStringLiteral(" --UpdateList-- ") + TreeFileName());
}
