#pragma once

#include <QFrame>

class ITreeHost;
class TTreeView1;

// The left panel of the main window, holding the tree of the parameter sets.
class TTree : public QFrame {
    Q_OBJECT
public:
    static constexpr int kWidth = 250;

    // Placed at the owner's left edge, over its full height.
    TTree(QWidget* AOwner, ITreeHost* host);

    void InitPanelSize();

    bool RootLevelSelected() const;
    int ClearNodeData1();

    QWidget* Panel = nullptr;
    TTreeView1* BaseTreeView = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
