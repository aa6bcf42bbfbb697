#pragma once

#include "WeichenUnit.h"

#include <QGroupBox>

#include <vector>

class TRButton;

// One radio button of a choice frame, listed top to bottom.
struct TChoiceButtonRow {
    const char* Caption; // UTF-8, blanks significant
    int Value;
    const char* Field; // the button's name in the design; becomes its objectName
    int Top = 0;       // 0: the usual 16, 32, 48, ... by row
};

// Everything that tells one choice frame from another.
struct TChoiceFrameTable {
    const char* Caption = nullptr; // nullptr: the constructor's text
    int Width = 0;                 // frames sized by their owner leave these 0
    int Height = 0;
    const char* Hint = nullptr; // nullptr: the owner sets it
    int HelpContext = 0;
    TWeicheHandler Handler = nullptr; // nullptr: the constructor's handler
    int ButtonLeft = 4;
    int ButtonWidth = 0; // 0: frame width - 4
    std::vector<TChoiceButtonRow> Buttons;
    int NotListed = 0;      // the value whose button a write of an unlisted value checks
    int NothingChecked = 0; // what a read gives while no button is checked
    std::vector<int> ReadOrder = {}; // empty: ascending values
};

// A captioned frame of radio buttons, one per value of a switch-type parameter. Every
// change of the checked button, by the user or by a value write, calls the frame's
// dispatcher handler once; writing the value already checked calls nothing.
class TChoiceFrame : public QGroupBox {
    Q_OBJECT
public:
    // Caption, size and handler from the table.
    TChoiceFrame(QWidget* AOwner, const TChoiceFrameTable& table, int Left1, int Top1);
    // Frames inside a level control take caption, size and handler from their owner: the
    // frame is Width1 - 4 wide.
    TChoiceFrame(QWidget* AOwner, const TChoiceFrameTable& table, TNotifyEvent Caller2, int Left1, int Top1,
                 int Width1, int Height1, const QString& Text1);

    // Reports the enabled state of the lowest button.
    bool GetButtonsActive() const;
    virtual void SetButtonsActive(bool value);

    // Focus to the checked button, else to the button of value 0. A disabled button cannot
    // take it; the focus then stays on the frame. setFocus() on the frame does the same.
    void SetFocus();

    // The button of a value (nullptr if the frame has none), and all of them top to bottom.
    TRButton* Button(int value) const;
    const std::vector<TRButton*>& Buttons() const { return buttons_; }

protected:
    int ReadValue() const;
    void WriteValue(int value);
    void SetAllEnabled(bool value);

    void focusInEvent(QFocusEvent* event) override;

private:
    void Build(const QString& caption, int left, int top, int width, int height, const TNotifyEvent& caller);

    const TChoiceFrameTable& table_;
    std::vector<TRButton*> buttons_;
};
