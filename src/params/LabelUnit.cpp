#include "LabelUnit.h"

#include "platform/ControlStyle.h"

#include <QApplication>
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

        // Every colour group is set here, the disabled one to the usual grey: otherwise a frame
        // with a coloured caption would pass its colour on to the label, and a hidden display
        // would not grey its captions.
        QPalette pal = palette();
        pal.setColor(QPalette::Active, QPalette::WindowText, colour);
        pal.setColor(QPalette::Inactive, QPalette::WindowText, colour);
        pal.setColor(QPalette::Disabled, QPalette::WindowText,
                     QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
        setPalette(pal);
        // Both changes above passed through changeEvent, which forgot the style.
        style_ = Style{bold, colour};
    }
    if (restyle || caption != text()) {
        setText(caption);
        FitText();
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
    case QEvent::PaletteChange:
        style_.reset();
        break;
    default:
        break;
    }
    QLabel::changeEvent(event);
}
