#pragma once

#include <QDialog>
#include <QString>

class QPushButton;
class TComboBoxPort;
class TEditFeld;
class TIni;

// The port dialog: one of four fixed ports or a card at an address of the user's choice.
// Accepting stores the choice in the settings and saves the settings file; the link takes the
// new address at its next full read.
class TSchnittstelle : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 102;

    TSchnittstelle(QWidget* AOwner, TIni& settings);

    void SetTitle(const QString& title);
    // Shows the dialog modally; true when it was closed by accepting.
    bool GetExecute();
    // The address field without trailing blanks; sets Fehlerfrei.
    QString GetErgebnis();
    void SetErgebnis(const QString& text);
    bool GetFehlerfrei() const { return FFehlerfrei; }

    void ComboChanged();
    void AcceptClick();
    void AbortClick();
    void HelpClick();

    TEditFeld* EditFeld = nullptr;
    TComboBoxPort* ComboBoxPort = nullptr;
    QPushButton* ButtonAccept = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonHelp = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QPushButton* AddButton(const QString& caption, int Left1, void (TSchnittstelle::*click)());
    void ShowAddressOfEntry();

    TIni& settings_;
    bool FExecute = false;
    bool FFehlerfrei = false;
};
