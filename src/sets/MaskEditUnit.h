#pragma once

#include "platform/MaskEdit.h"
#include "platform/PressedKeys.h"

#include <functional>

class QObject;

// A masked edit field that reports the release of Enter and Escape to its owner, when their
// press was typed into it.
class TEditFeld : public qx::TMaskEdit {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject* Sender)>;

    TEditFeld(QWidget* AOwner, int Left1, int Top1, int Width1, int Heigth1, const QString& Mask,
              TNotifyEvent Accept1, TNotifyEvent Abort1);

    // Key codes of the Windows keyboard: 13 Enter, 27 Escape.
    void FormKeyUp(int key);

    TNotifyEvent Accept;
    TNotifyEvent Abort;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    qx::PressedKeys pressedKeys_;
};

// The field's text without trailing blanks, as a dialog hands it on. An unexpected failure is
// shown with the dialog's marker and gives an empty text with `fehlerfrei` false.
QString FieldResult(const TEditFeld& field, bool& fehlerfrei);

// The Windows key code of a Qt key, for the handlers written against those codes.
int WindowsKeyCode(int qtKey);
