/*
 * Keeps a group of radio buttons in step with one parameter of a device model. Build makes the
 * buttons from the table and subscribes to the model; from then on Observe turns the model's
 * notices into ShowValue and ShowEnabled. In the other direction, a button that becomes checked
 * runs Chosen, which puts the request to the model and then calls the handler. Checks made while
 * showing the model are marked by showing_, so that they do not go back as requests. The table is
 * held by reference and must outlive the frame.
 */
#include "ChoiceFrameUnit.h"

#include "FrameStyle.h"
#include "RadioButtonUnit.h"
#include "params/AreaModel.h"
#include "platform/ControlStyle.h"

#include <QCoreApplication>

#include <QFocusEvent>

#include <algorithm>

using What = qxmodel::DeviceModel::What;

TChoiceFrame::TChoiceFrame(QWidget* AOwner, const TChoiceFrameTable& table, int Left1, int Top1)
    : QGroupBox(AOwner)
    , table_(table)
    , parameter_(table.Parameter)
    , model_(AreaModel(AOwner))
{
    Build(QCoreApplication::translate("Parameter", table.Caption), Left1, Top1, table.Width, table.Height,
          WeicheEvent(table.Handler));
}

TChoiceFrame::TChoiceFrame(QWidget* AOwner, const TChoiceFrameTable& table, TNotifyEvent Caller2, int Left1,
                           int Top1, int Width1, int Height1, const QString& Text1)
    : QGroupBox(AOwner)
    , table_(table)
    , parameter_(table.Parameter)
    , model_(AreaModel(AOwner))
{
    Build(Text1, Left1, Top1, Width1 - 4, Height1, std::move(Caller2));
    // Both microphone channels have an "Elektret" frame: a screen reader tells them apart by
    // the level control they belong to.
    if (const auto* owner = qobject_cast<QGroupBox*>(AOwner); owner && !owner->title().isEmpty())
        setAccessibleName(owner->title() + u' ' + Text1);
}

// The subscribed callback holds this frame's address, so the subscription has to end with the
// frame.
TChoiceFrame::~TChoiceFrame()
{
    // The window's model outlives the controls it hands it to.
    if (model_)
        model_->Unsubscribe(observer_);
}

void TChoiceFrame::Build(const QString& caption, int left, int top, int width, int height,
                         TNotifyEvent caller)
{
    caller_ = std::move(caller);
    StyleCaptionFrame(this, caption, false, left, top, width, height);
    if (table_.Hint)
        qx::SetHint(this, QCoreApplication::translate("Parameter", table_.Hint));
    if (table_.HelpContext != 0)
        qx::SetHelpContext(this, table_.HelpContext);

    const int buttonWidth = table_.ButtonWidth != 0 ? table_.ButtonWidth : width - 4;
    int row = 0;
    for (const TChoiceButtonRow& b : table_.Buttons) {
        const int top = b.Top != 0 ? b.Top : 16 + 16 * row;
        const int value = b.Value;
        auto* button = new TRButton(
            this, [this, value](QObject* sender) { Chosen(sender, value); }, table_.ButtonLeft, buttonWidth,
            top, QCoreApplication::translate("Parameter", qxmodel::CaptionOf(parameter_, value)));
        button->setObjectName(QString::fromLatin1(b.Field));
        buttons_.push_back(button);
        ++row;
    }
    if (model_) {
        observer_ = model_->Subscribe([this](What what, qxmodel::ParameterId id) { Observe(what, id); });
        // Taken over before ShowEnabled, which then sees no change and does not call the virtual
        // ShowActive; during construction that call could not reach a derived class's version.
        modelActive_ = model_->Active();
        ShowValue();
        ShowEnabled();
    }
}

// The button captions stay as Build made them, so the new parameter needs the same choices. The
// subscription stays too, because Observe compares each notice with the current parameter_.
void TChoiceFrame::View(qxmodel::ParameterId parameter)
{
    parameter_ = parameter;
    ShowValue();
    ShowEnabled();
}

void TChoiceFrame::Observe(What what, qxmodel::ParameterId id)
{
    // Tested ahead of the parameter filter, since an input change concerns the frame whichever
    // parameter it shows.
    if (what == What::Input) {
        ShowInput();
        return;
    }
    if (id != parameter_)
        return;
    if (what == What::Value)
        ShowValue();
    else if (what == What::Enabled)
        ShowEnabled();
    else if (what == What::Overruled && caller_)
        caller_(this);
}

void TChoiceFrame::ShowValue()
{
    // Until the device or a set has told it, the frame shows no choice; nor once the device
    // is gone, so no greyed choice passes for the value of a port without a device.
    if (!model_)
        return;
    if (!model_->Known(parameter_) && !model_->Pending(parameter_)) {
        showing_ = true;
        for (TRButton* button : buttons_) {
            // An auto-exclusive radio button refuses to be unchecked.
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
        }
        showing_ = false;
        return;
    }
    // A value without a button falls back to the button of NotListed, so the table must have a row
    // for that value. With rows 0 to 3 and NotListed 0, a value of 7 checks button 0.
    TRButton* button = Button(model_->Value(parameter_));
    if (!button)
        button = Button(table_.NotListed);
    showing_ = true;
    button->setChecked(true);
    showing_ = false;
}

void TChoiceFrame::ShowEnabled()
{
    if (model_ && model_->Active() != modelActive_) {
        modelActive_ = model_->Active();
        ShowActive(Usable());
    }
    // Build adds one button per table row in the same order, so index i means the same choice in
    // both lists. Each button is asked for separately, as the model can allow one choice and
    // forbid another.
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const int choice = table_.Buttons[i].Value;
        buttons_[i]->setEnabled(active_ && (model_ ? model_->Enabled(parameter_, choice) : true));
    }
}

void TChoiceFrame::Chosen(QObject* sender, int value)
{
    if (showing_)
        return;
    // A refused request sets the buttons back to the model's value and does not reach the handler.
    if (model_ && model_->Request(parameter_, value).refused) {
        ShowValue();
        return;
    }
    if (caller_)
        caller_(sender);
}

TRButton* TChoiceFrame::Button(int value) const
{
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (table_.Buttons[i].Value == value)
            return buttons_[i];
    }
    return nullptr;
}

int TChoiceFrame::ReadValue() const
{
    // The order decides which value is reported if more than one button is checked. Without a
    // ReadOrder, rows 3, 2, 1, 0 are tested as 0, 1, 2, 3. Every value listed in ReadOrder needs a
    // button.
    std::vector<int> order = table_.ReadOrder;
    if (order.empty()) {
        for (const TChoiceButtonRow& b : table_.Buttons)
            order.push_back(b.Value);
        std::sort(order.begin(), order.end());
    }
    for (int value : order) {
        if (Button(value)->isChecked())
            return value;
    }
    return table_.NothingChecked;
}

void TChoiceFrame::WriteValue(int value)
{
    TRButton* button = Button(value);
    if (!button)
        button = Button(table_.NotListed);
    // Checking the checked button raises nothing, as a click on it would.
    button->setChecked(true);
}

bool TChoiceFrame::GetButtonsActive() const
{
    return buttons_.back()->isEnabled();
}

void TChoiceFrame::SetButtonsActive(bool value)
{
    active_ = value;
    // Told directly, because ShowEnabled calls ShowActive only when the model's state of use has
    // changed, not when the frame's own lock has.
    ShowActive(Usable());
    ShowEnabled();
}

void TChoiceFrame::ShowActive(bool) {}

void TChoiceFrame::ShowInput() {}

void TChoiceFrame::SetFocus()
{
    setFocus(Qt::OtherFocusReason);
}

void TChoiceFrame::focusInEvent(QFocusEvent* event)
{
    // The frame never keeps the focus for itself when a button can take it; so the menu's
    // plain setFocus() on the frame lands on the checked button too.
    QWidget::focusInEvent(event);
    const auto checked =
        std::find_if(buttons_.begin(), buttons_.end(), [](TRButton* b) { return b->isChecked(); });
    // With no button checked and no button of value 0 the target is null, and the focus stays on
    // the frame.
    TRButton* target = checked != buttons_.end() ? *checked : Button(0);
    if (target && target->isEnabled())
        target->setFocus(event->reason());
}
