#pragma once

#include "platform/PressedKeys.h"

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
    TComboBoxPort(QWidget* AOwner, int Left1, int Top1, int Width1, int Heigth1,
                  const IPortSettings& settings, TNotifyEvent Changed);

    // Enter and Escape released in the closed list (pressed there too) answer the dialog it
    // sits in; in the open list they only close the list.
    void SetKeyHandlers(TNotifyEvent Accept, TNotifyEvent Abort);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TNotifyEvent accept_;
    TNotifyEvent abort_;
    qx::PressedKeys pressedKeys_;
};
