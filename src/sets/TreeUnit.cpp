/*
 * Frames the tree of the sets with a sunken border and lays a white panel and the tree view over
 * the same inner area. InitPanelSize places both, at construction and after a resize; questions
 * about the selection go straight to the tree view.
 */
#include "TreeUnit.h"

#include "sets/TreeViewUnit.h"

namespace {

// Border and lowered inner bevel of the panel, one pixel each.
constexpr int kInset = 2;

} // namespace

TTree::TTree(QWidget* AOwner, ITreeHost* host)
    : QFrame(AOwner)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setGeometry(0, 0, kWidth, AOwner ? AOwner->height() : 0);

    Panel = new QWidget(this);
    Panel->setAutoFillBackground(true);
    QPalette white = Panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel->setPalette(white);

    // Created after Panel, so it is stacked above it.
    BaseTreeView = new TTreeView1(this, host);
    InitPanelSize();
}

void TTree::InitPanelSize()
{
    // At a width of 250 this leaves 246 pixels.
    const QRect inner = rect().adjusted(kInset, kInset, -kInset, -kInset);
    Panel->setGeometry(inner);
    if (BaseTreeView)
        BaseTreeView->setGeometry(inner);
}

bool TTree::RootLevelSelected() const
{
    return BaseTreeView->RootLevelSelected();
}

int TTree::ClearNodeData1()
{
    return BaseTreeView->ClearNodeData1();
}

void TTree::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    InitPanelSize();
}
