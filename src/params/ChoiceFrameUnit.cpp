#include "ChoiceFrameUnit.h"

#include "FrameStyle.h"
#include "RadioButtonUnit.h"
#include "platform/ControlStyle.h"

#include <QCoreApplication>

#include <QFocusEvent>

#include <algorithm>

TChoiceFrame::TChoiceFrame(QWidget* AOwner, const TChoiceFrameTable& table, int Left1, int Top1)
    : QGroupBox(AOwner), table_(table)
{
    Build(QCoreApplication::translate("Parameter", table.Caption), Left1, Top1, table.Width, table.Height, WeicheEvent(table.Handler));
}

TChoiceFrame::TChoiceFrame(QWidget* AOwner, const TChoiceFrameTable& table, TNotifyEvent Caller2, int Left1,
                           int Top1, int Width1, int Height1, const QString& Text1)
    : QGroupBox(AOwner), table_(table)
{
    Build(Text1, Left1, Top1, Width1 - 4, Height1, Caller2);
}

void TChoiceFrame::Build(const QString& caption, int left, int top, int width, int height,
                         const TNotifyEvent& caller)
{
    StyleCaptionFrame(this, caption, false, left, top, width, height);
    if (table_.Hint)
        qx::SetHint(this, QCoreApplication::translate("Parameter", table_.Hint));
    if (table_.HelpContext != 0)
        qx::SetHelpContext(this, table_.HelpContext);

    const int buttonWidth = table_.ButtonWidth != 0 ? table_.ButtonWidth : width - 4;
    int row = 0;
    for (const TChoiceButtonRow& b : table_.Buttons) {
        const int top = b.Top != 0 ? b.Top : 16 + 16 * row;
        auto* button = new TRButton(this, caller, table_.ButtonLeft, buttonWidth, top, QCoreApplication::translate("Parameter", b.Caption));
        button->setObjectName(QString::fromLatin1(b.Field));
        buttons_.push_back(button);
        ++row;
    }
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
    SetAllEnabled(value);
}

void TChoiceFrame::SetAllEnabled(bool value)
{
    for (TRButton* button : buttons_)
        button->setEnabled(value);
}

void TChoiceFrame::SetFocus()
{
    setFocus(Qt::OtherFocusReason);
}

void TChoiceFrame::focusInEvent(QFocusEvent* event)
{
    // The frame never keeps the focus for itself when a button can take it; so the menu's
    // plain setFocus() on the frame lands on the checked button too.
    QWidget::focusInEvent(event);
    const auto checked = std::find_if(buttons_.begin(), buttons_.end(), [](TRButton* b) { return b->isChecked(); });
    TRButton* target = checked != buttons_.end() ? *checked : Button(0);
    if (target && target->isEnabled())
        target->setFocus(event->reason());
}
