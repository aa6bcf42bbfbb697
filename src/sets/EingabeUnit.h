#pragma once

#include "platform/PressedKeys.h"

#include <QDialog>
#include <QString>

class QPushButton;
class TEditFeld;

// A small modal dialog asking for one line of text through a masked field: the name of a
// parameter set, the serial number.
class TEingabe : public QDialog {
    Q_OBJECT
public:
    TEingabe(QWidget* AOwner, const QString& Mask1);

    QString GetTitle() const;
    void SetTitle(const QString& title);
    // Shows the dialog modally; true when it was accepted.
    bool GetExecute();
    void SetExecute(bool execute) { FExecute = execute; }
    // The field's text without trailing blanks.
    QString GetErgebnis();
    void SetErgebnis(const QString& text);
    bool GetFehlerfrei() const { return FFehlerfrei; }
    void SetFehlerfrei(bool fehlerfrei) { FFehlerfrei = fehlerfrei; }

    void AcceptClick();
    void AbortClick();
    // Windows key code released while the dialog itself has the focus.
    void FormKeyUp(int key);

    TEditFeld* EditFeld = nullptr;
    QPushButton* ButtonAccept = nullptr;
    QPushButton* ButtonAbbruch = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QPushButton* AddButton(const QString& caption, int Left1, void (TEingabe::*click)());

    bool FFehlerfrei = false;
    bool FExecute = false;
    qx::PressedKeys pressedKeys_;
};
