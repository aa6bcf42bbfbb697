#pragma once

#include "WeichenUnit.h"
#include "model/DeviceModel.h"

#include <QGroupBox>

#include <vector>

class TRButton;

// One radio button of a choice frame, listed top to bottom; its caption is the parameter's.
struct TChoiceButtonRow {
    int Value;         // the parameter's choice
    const char* Field; // the button's name in the design; becomes its objectName
    int Top = 0;       // 0: the usual 16, 32, 48, ... by row
};

// Everything that tells one choice frame from another.
struct TChoiceFrameTable {
    qxmodel::ParameterId Parameter; // the model's parameter the frame shows and changes
    const char* Caption = nullptr;  // nullptr: the constructor's text
    int Width = 0;                  // frames sized by their owner leave these 0
    int Height = 0;
    const char* Hint = nullptr; // nullptr: the owner sets it
    int HelpContext = 0;
    TWeicheHandler Handler = nullptr; // nullptr: the constructor's handler
    int ButtonLeft = 4;
    int ButtonWidth = 0; // 0: frame width - 4
    std::vector<TChoiceButtonRow> Buttons;
    int NotListed = 0;               // the value whose button a write of an unlisted value checks
    int NothingChecked = 0;          // what a read gives while no button is checked
    std::vector<int> ReadOrder = {}; // empty: ascending values
};

// A captioned frame of radio buttons, one per choice of a parameter of the model of the area
// it is placed in (AreaModel): a view of (model, parameter). What the model shows checks a
// button and what its rules allow enables them, and neither calls the dispatcher. A person's
// change of the checked button, and a value write through the frame's property (the same as a
// click), goes to the model as a request and then to the frame's dispatcher handler once; the
// value already checked calls nothing. A request the device answers with another choice shows
// that choice and calls the handler, which sends it again. Without a model (a frame on its own)
// a change goes to the handler alone.
class TChoiceFrame : public QGroupBox {
    Q_OBJECT
public:
    // Caption, size and handler from the table.
    TChoiceFrame(QWidget* AOwner, const TChoiceFrameTable& table, int Left1, int Top1);
    // Frames inside a level control take caption, size and handler from their owner: the
    // frame is Width1 - 4 wide.
    TChoiceFrame(QWidget* AOwner, const TChoiceFrameTable& table, TNotifyEvent Caller2, int Left1, int Top1,
                 int Width1, int Height1, const QString& Text1);
    ~TChoiceFrame() override;

    // Shows another parameter of the same choices (the second microphone's electret feed).
    void View(qxmodel::ParameterId parameter);
    qxmodel::ParameterId Parameter() const { return parameter_; }

    // Reports the enabled state of the lowest button.
    bool GetButtonsActive() const;
    // The frame's own lock, on top of the model's: false disables every button.
    void SetButtonsActive(bool value);

    // Focus to the checked button, else to the button of value 0. A disabled button cannot
    // take it; the focus then stays on the frame. setFocus() on the frame does the same.
    void SetFocus();

    // The button of a value (nullptr if the frame has none), and all of them top to bottom.
    TRButton* Button(int value) const;
    const std::vector<TRButton*>& Buttons() const { return buttons_; }

protected:
    int ReadValue() const;
    // A change as a person makes it: checks the value's button (the button of NotListed for a
    // value the frame has not).
    void WriteValue(int value);
    // Whether the frame's buttons are usable, told whenever SetButtonsActive is called and
    // whenever the model's state of use changes.
    virtual void ShowActive(bool active);
    // The frame's lock and the model's state of use together.
    bool Usable() const { return active_ && (!model_ || modelActive_); }
    // The model the frame shows; nullptr for a frame on its own.
    qxmodel::DeviceModel* ShownModel() const { return model_; }
    // The model's simulated multi-function input changed.
    virtual void ShowInput();

    void focusInEvent(QFocusEvent* event) override;

private:
    void Build(const QString& caption, int left, int top, int width, int height, TNotifyEvent caller);
    void Observe(qxmodel::DeviceModel::What what, qxmodel::ParameterId id);
    void ShowValue();
    void ShowEnabled();
    // A button became checked: by a person (or WriteValue) unless the model is being shown.
    void Chosen(QObject* sender, int value);

    const TChoiceFrameTable& table_;
    qxmodel::ParameterId parameter_;
    std::vector<TRButton*> buttons_;
    TNotifyEvent caller_;
    qxmodel::DeviceModel* model_;
    int observer_ = -1;
    bool active_ = true;
    bool modelActive_ = false;
    bool showing_ = false;
};
