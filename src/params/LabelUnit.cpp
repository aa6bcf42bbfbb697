#include "LabelUnit.h"

#include "platform/Accessibility.h"
#include "platform/ControlStyle.h"

namespace {

constexpr int kLabelStretch = 93;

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
    }
    if (restyle || caption != text()) {
        setText(caption);
        // Labels take the size of their text, so a longer value is never clipped.
        adjustSize();
        if (announcer_)
            announcer_->Show(caption.toDouble());
    }
}

bool TUserLabel::Shows(bool bold, const QColor& colour) const
{
    return font().bold() == bold && qx::WantedTextColour(this) == colour;
}
