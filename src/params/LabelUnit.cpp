#include "LabelUnit.h"

#include "platform/Accessibility.h"
#include "platform/ControlStyle.h"

#include <algorithm>

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

namespace {

constexpr int kLabelStretch = 93;
// A label that shows ever new texts starts its sizes over rather than growing.
constexpr qsizetype kMaxFitted = 2048;

// What a live number shows: the digits QString::number writes, and a sign.
bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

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
    qx::Caption(caption, this);
}

void TUserLabel::CaptionedBy(QLabel* caption, double minimum, double maximum)
{
    CaptionedBy(caption);
    QString name = caption->text();
    if (name.endsWith(u':'))
        name.chop(1);
    qx::NameValueLabel(this, name, minimum, maximum);
    announcer_ = std::make_unique<qx::ValueAnnouncer>(this);
    // Digits need no shaping; without it a new value costs a fraction of the layout.
    liveNumber_ = true;
    QFont f = font();
    f.setStyleStrategy(QFont::PreferNoShaping);
    setFont(f);
    FillLikeItsArea();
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
        if (announcer_ && qx::ValueAnnouncer::Heard())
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
    const QString key = FitKey();
    if (const auto it = fitted_.constFind(key); it != fitted_.cend()) {
        Take(*it);
        return;
    }
    QSize fit;
    if (liveNumber_) {
        // QLabel's size for a text never goes below the label's minimum, the last text's size.
        setMinimumSize(0, 0);
        fit = sizeHint();
    } else {
        adjustSize();
        fit = size();
    }
    Take(fit);
    if (fitted_.size() >= kMaxFitted)
        fitted_.clear();
    fitted_.insert(key, fit);
}

void TUserLabel::Take(const QSize& fit)
{
    // A label whose size may change makes Qt ask its parent to lay out again on every new
    // text, through the event queue; a live number's size is fixed until its text needs
    // another one.
    if (!liveNumber_)
        resize(fit);
    else if (fit != minimumSize() || fit != maximumSize())
        setFixedSize(fit);
}

QString TUserLabel::FitKey()
{
    if (!liveNumber_)
        return text();
    if (!evenDigits_) {
        const QFontMetricsF metrics(font());
        const qreal zero = metrics.horizontalAdvance(u'0');
        bool even = (font().styleStrategy() & QFont::PreferNoShaping) != 0;
        for (char16_t digit = u'1'; digit <= u'9' && even; ++digit)
            even = metrics.horizontalAdvance(QChar(digit)) == zero;
        // The text's layout is also left out of painting with these digits only (paintEvent).
        evenDigits_ = even;
    }
    if (!*evenDigits_)
        return text();
    QString key = text();
    for (QChar& c : key) {
        if (IsDigit(c))
            c = u'0';
    }
    return key;
}

bool TUserLabel::DrawsDigitsItself() const
{
    // What QLabel would do in general comes down to one line of glyphs at the left, centred
    // in height, in the palette's text colour. A style sheet, a frame, a margin, another
    // alignment or a greyed label keep QLabel's own painting.
    if (!liveNumber_ || !evenDigits_.value_or(false) || !isEnabled() || testAttribute(Qt::WA_StyleSheet) ||
        frameShape() != QFrame::NoFrame || margin() != 0 || indent() >= 0 ||
        alignment() != (Qt::AlignLeft | Qt::AlignVCenter) || layoutDirection() != Qt::LeftToRight)
        return false;
    const QString& shown = text();
    return !shown.isEmpty() &&
           std::all_of(shown.cbegin(), shown.cend(), [](QChar c) { return IsDigit(c) || c == u'-'; });
}

void TUserLabel::FillLikeItsArea()
{
    if (!liveNumber_)
        return;
    const QWidget* area = parentWidget();
    const QBrush& own = palette().brush(QPalette::Window);
    const bool fill = area && area->autoFillBackground() && !testAttribute(Qt::WA_StyleSheet) &&
                      backgroundRole() == QPalette::Window && area->backgroundRole() == QPalette::Window &&
                      own.isOpaque() && own == area->palette().brush(QPalette::Window);
    if (autoFillBackground() != fill)
        setAutoFillBackground(fill);
}

void TUserLabel::paintEvent(QPaintEvent* event)
{
    if (!DrawsDigitsItself()) {
        QLabel::paintEvent(event);
        return;
    }
    // The baseline where a text layout puts a line centred in the contents: same font, same
    // glyphs, same place, and only a glyph lookup instead of a layout.
    const QFontMetricsF metrics(font());
    const QRectF area = contentsRect();
    const qreal lineHeight = metrics.ascent() + metrics.descent();
    const qreal baseline = area.top() + (area.height() - lineHeight) / 2 + metrics.ascent();
    QPainter painter(this);
    const QPalette::ColorGroup group = isActiveWindow() ? QPalette::Active : QPalette::Inactive;
    painter.setPen(palette().color(group, foregroundRole()));
    painter.drawText(QPointF(area.left(), baseline), text());
}

void TUserLabel::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::ContentsRectChange:
        fitted_.clear();
        evenDigits_.reset();
        style_.reset();
        break;
    case QEvent::PaletteChange: style_.reset(); break;
    default: break;
    }
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange ||
        event->type() == QEvent::ParentChange)
        FillLikeItsArea();
}
