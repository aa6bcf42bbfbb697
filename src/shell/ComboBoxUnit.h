#pragma once

#include <QComboBox>

#include <functional>

class IPortSettings;

// The list of port choices: the five names of the port table, in index order.
class TComboBoxPort : public QComboBox {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void()>;

    // Selects the settings' PortIndex; a hand-edited index outside the table selects the
    // individual address, which is what the status bar shows for it too. Changed runs on
    // every change of the selection made afterwards.
    TComboBoxPort(QWidget* AOwner, int Left1, int Top1, int Width1, int Heigth1, const IPortSettings& settings,
                  TNotifyEvent Changed);
};
