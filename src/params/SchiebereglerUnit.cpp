#include "SchiebereglerUnit.h"

#include "platform/EventPump.h"

#include "FrameStyle.h"
#include "link/QXSendReceiveUtil.h"
#include "params/AreaModel.h"
#include "params/Globals.h"
#include "platform/ControlStyle.h"
#include "platform/MaskEdit.h"
#include "sets/TextHelpers.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <cstddef>

namespace {

constexpr int kLevelHeight = 14;
// The link's queue keys of a level's change under way, apart from the dispatcher's.
constexpr int kHalfwayKey = 1000;
// Space above the slider inside its frame: the frame caption.
constexpr int kCaptionSpace = 14;
// Made when used: a text stored before the translation is loaded would stay German.
QString HelpSuffix()
{
    return QCoreApplication::translate("SchiebereglerUnit", " (Hilfe: Selektieren/F1)");
}

} // namespace

TSchiebeRegler::TSchiebeRegler(QWidget* AOwner, TNotifyEvent Caller1, int Left1, int Top1, int Width1,
                               int Height1, const QString& ReglerHint, int ReglerContext,
                               const QString& ReglerLevelHint, int ReglerLevelContext)
    : qx::TTrackBar(AOwner)
    , Level(new qx::TMaskEdit(AOwner))
    , Caller(std::move(Caller1))
{
    setTickPosition(TicksRight);
    setTickInterval(1);
    setMaximum(qxmodel::kLevelMax);
    setMinimum(0);
    SetSliderVisible(false);
    setGeometry(Left1, Top1 + kCaptionSpace, Width1, Height1);
    setFont(qx::CaptionFont(false));
    connect(this, &QSlider::valueChanged, this, [this] { SliderChange(); });
    qx::SetHint(this, ReglerHint + HelpSuffix());
    qx::SetHelpContext(this, ReglerContext);

    Level->SetEditMask(QStringLiteral("99"));
    Level->setFont(qx::CaptionFont(false));
    qx::SetTextColour(Level, qx::kTextBlack);
    Level->setGeometry(Left1, Top1 + kCaptionSpace + Height1, Width1, kLevelHeight);
    connect(Level, &QLineEdit::textChanged, this, [this] { LevelChange(); });
    qx::SetHint(Level, ReglerLevelHint + HelpSuffix());
    qx::SetHelpContext(Level, ReglerLevelContext);
    show();
    Level->show();

    SliderChange();
    qx::ExposeAccessibleValue(this);
}

void TSchiebeRegler::SetCaption(const QString& caption)
{
    setAccessibleName(caption);
    Level->setAccessibleName(caption);
}

double TSchiebeRegler::AccessibleMaximum() const
{
    return qxmodel::kLevelMax;
}

std::optional<double> TSchiebeRegler::AccessibleCurrent() const
{
    // The track keeps its last position under a hidden thumb, but the window shows no level.
    if (!GetSliderVisible())
        return std::nullopt;
    return GetEinstellWert();
}

void TSchiebeRegler::SetAccessibleCurrent(double value)
{
    // A reader sets only what a person could: a disabled slider stays as it is.
    if (!isEnabled())
        return;
    SetEinstellWert(std::clamp(static_cast<int>(value), 0, qxmodel::kLevelMax));
}

TSchiebeRegler::~TSchiebeRegler()
{
    // The window's model outlives the controls it hands it to.
    if (model_)
        model_->Unsubscribe(observer_);
}

void TSchiebeRegler::View(qxmodel::ParameterId parameter)
{
    qxmodel::DeviceModel* model = AreaModel(this);
    if (!model)
        return;
    if (model_)
        model_->Unsubscribe(observer_);
    model_ = model;
    parameter_ = parameter;
    shownActive_ = GetReglerActive();
    observer_ = model_->Subscribe(
        [this](qxmodel::DeviceModel::What what, qxmodel::ParameterId id) { Observe(what, id); });
    Observe(qxmodel::DeviceModel::What::Value, parameter);
    Observe(qxmodel::DeviceModel::What::Enabled, parameter);
}

void TSchiebeRegler::Observe(qxmodel::DeviceModel::What what, qxmodel::ParameterId id)
{
    if (id != parameter_ || showing_)
        return;
    showing_ = true;
    if (what == qxmodel::DeviceModel::What::Value && (model_->Known(id) || model_->Pending(id))) {
        SetEinstellWert(model_->Value(id));
    } else if (what == qxmodel::DeviceModel::What::Enabled && model_->Active() != shownActive_) {
        shownActive_ = model_->Active();
        SetReglerActive(shownActive_);
    }
    showing_ = false;
}

void TSchiebeRegler::Changed()
{
    if (showing_)
        return;
    if (model_)
        model_->Request(parameter_, GetEinstellWert());
    if (Caller)
        Caller(this);
}

int TSchiebeRegler::GetEinstellWert() const
{
    return qxmodel::kLevelMax - value();
}

void TSchiebeRegler::SetEinstellWert(int value)
{
    setValue(qxmodel::kLevelMax - value);
    Level->SetText(QString::number(value));
    SetSliderVisible(true);
}

bool TSchiebeRegler::GetReglerActive() const
{
    return GetSliderVisible();
}

void TSchiebeRegler::SetReglerActive(bool value)
{
    SetSliderVisible(value);
    setEnabled(value);
    Level->setEnabled(value);
    if (!value)
        Level->SetText(QString());
}

void TSchiebeRegler::SliderChange()
{
    // A hidden thumb stands for "no valid value": the field keeps what it shows. Otherwise the
    // field always follows, also while LevelChange processes events.
    if (GetSliderVisible())
        Level->SetText(QString::number(GetEinstellWert()));
    // A focused slider is the user moving it; the field's change sends that value. While
    // LevelChange processes events it sends the latest value itself right after.
    if (!sliderChangeDetached_ && !hasFocus())
        Changed();
}

void TSchiebeRegler::LevelChange()
{
    if (Level->hasFocus()) {
        // The user is typing: the slider follows, and its change sends the value.
        // A typed level above the highest means the highest.
        SetEinstellWert(std::min(StripBlanksOrZero(Level->Text()).trimmed().toInt(), qxmodel::kLevelMax));
        return;
    }
    // The program (or the slider) changed the text. A change while the events below are
    // processed is sent by the Caller call that follows them. The model's value shown is no
    // change at all.
    if (sliderChangeDetached_ || showing_)
        return;
    if (!SendReceive) {
        sliderChangeDetached_ = true;
        qx::ProcessPendingEvents();
        sliderChangeDetached_ = false;
        Changed();
        return;
    }
    // The change belongs to the set (or the device) selected now. A click on another set, or
    // anything else a person does while the events below are processed, waits for the link
    // and comes after this change has been sent.
    TSendReceive& link = *SendReceive;
    const std::size_t place = link.QueuePlace();
    TSendReceive::Operation halfway(link);
    sliderChangeDetached_ = true;
    qx::ProcessPendingEvents();
    sliderChangeDetached_ = false;
    // Attached again before sending: a change made while the send's exchange runs is the
    // user's next one and reaches the dispatcher, which carries it out after the exchange.
    // Queued once: it sends the slider's latest value.
    link.DeferAt(
        place,
        [self = QPointer<TSchiebeRegler>(this)] {
            if (self)
                self->Changed();
        },
        kHalfwayKey + static_cast<int>(parameter_));
}
