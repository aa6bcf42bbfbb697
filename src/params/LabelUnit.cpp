#include "LabelUnit.h"

#include "platform/Accessibility.h"
#include "platform/ControlStyle.h"

#include <QEvent>

namespace {

constexpr int kLabelStretch = 93;
// A label that shows ever new texts starts its sizes over rather than growing.
constexpr qsizetype kMaxFitted = 2048;

} // namespace

TUserLabel::TUserLabel(QWidget* AOwner, int Left1, int Top1)
    : QLabel(AOwner)
{
    // The label's own font, so that an area frame's bold caption font does not reach it;
    // slightly condensed, because the captions' neighbours sit at fixed positions sized for
    // the narrower original font ("Anhebung(%):" would otherwise run into its number, and
    // "Programmversion:" into the version).
    QFont f = qx::CaptionFont(false);
    f.setStretch(kLabelStretch);
    setFont(f);
    move(Left1, Top1);
    show();
}

TUserLabel::~TUserLabel() = default;

void TUserLabel::CaptionedBy(QLabel* caption)
{
    caption->setBuddy(this);
}

void TUserLabel::CaptionedBy(QLabel* caption, double minimum, double maximum)
{
    CaptionedBy(caption);
    QString name = caption->text();
    if (name.endsWith(u':'))
        name.chop(1);
    qx::NameValueLabel(this, name, minimum, maximum);
    announcer_ = std::make_unique<qx::ValueAnnouncer>(this);
}

void TUserLabel::SetText(const QString& value)
{
    ShowCaption(value, false, qx::kTextBlack);
}

void TUserLabel::SetTextUser(const QString& value)
{
    ShowCaption(value, true, qx::kValuePurple);
}

void TUserLabel::ShowCaption(const QString& caption, bool bold, const QColor& colour)
{
    // The live displays show their values ten times a second, most of them unchanged: only a
    // change is worth a new font, palette or size.
    const bool restyle = !Shows(bold, colour);
    if (restyle) {
        QFont f = font();
        f.setBold(bold);
        setFont(f);
        // Its own colour in every state, the disabled one the usual grey: otherwise a frame
        // with a coloured caption would pass its colour on to the label, and a hidden display
        // would not grey its captions.
        qx::SetTextColour(this, colour);
        // Both changes above passed through changeEvent, which forgot the style.
        style_ = Style{bold, colour};
    }
    if (restyle || caption != text()) {
        setText(caption);
        FitText();
        if (announcer_)
            announcer_->Show(caption.toDouble());
    }
}

bool TUserLabel::Shows(bool bold, const QColor& colour) const
{
    return style_ && style_->bold == bold && style_->colour == colour;
}

void TUserLabel::FitText()
{
    // Labels take the size of their text, so a longer value is never clipped.
    if (const auto it = fitted_.constFind(text()); it != fitted_.cend()) {
        resize(*it);
        return;
    }
    adjustSize();
    if (fitted_.size() >= kMaxFitted)
        fitted_.clear();
    fitted_.insert(text(), size());
}

void TUserLabel::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::ContentsRectChange:
        fitted_.clear();
        style_.reset();
        break;
    case QEvent::PaletteChange: style_.reset(); break;
    default: break;
    }
    QLabel::changeEvent(event);
}
