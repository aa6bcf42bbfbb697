#include "ControlStyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qx {

QFont ControlFont()
{
    // Arial-metric and narrow enough for the captions at the design's 11-pixel size; the
    // condensed DejaVu stands in where it is missing.
    QFont font(QStringLiteral("Nimbus Sans"));
    font.setFamilies({QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans Condensed"),
                      QStringLiteral("DejaVu Sans")});
    font.setPixelSize(11);
    // Explicit, so a control inside a bold area frame does not inherit the bold caption.
    font.setWeight(QFont::Normal);
    return font;
}

QFont CaptionFont(bool bold)
{
    QFont font = ControlFont();
    font.setBold(bold);
    return font;
}

void SetHint(QWidget* widget, const QString& hint)
{
    widget->setToolTip(hint);
    widget->setStatusTip(hint);
}

void SetHelpContext(QWidget* widget, int context)
{
    widget->setProperty("helpContext", context);
}

int HelpContextOf(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        const int context = widget->property("helpContext").toInt();
        if (context != 0)
            return context;
    }
    return 0;
}

namespace {

class CaptionFramePainter final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto* frame = static_cast<QGroupBox*>(watched);
        const QFontMetrics metrics(frame->font());
        // The live displays repaint inside their frames ten times a second, well away from
        // the lines and the caption: nothing of the frame to draw there.
        if (!TouchesFrame(*frame, metrics, static_cast<QPaintEvent*>(event)->rect()))
            return true;
        Paint(*frame, metrics);
        return true;
    }

private:
    static QRect Box(const QGroupBox& frame, const QFontMetrics& metrics)
    {
        return frame.rect().adjusted(0, metrics.height() / 2, -1, -1);
    }

    static bool TouchesFrame(const QGroupBox& frame, const QFontMetrics& metrics, const QRect& dirty)
    {
        // Both lines lie within two pixels of the box's edge, the caption above the line's top.
        const QRect inside = Box(frame, metrics).adjusted(2, 2, -2, -2);
        return !inside.contains(dirty) || dirty.top() < metrics.height();
    }

    static void Paint(QGroupBox& frame, const QFontMetrics& metrics)
    {
        QPainter painter(&frame);
        const QPalette& pal = frame.palette();
        const QRect box = Box(frame, metrics);
        painter.setPen(pal.color(QPalette::Dark));
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.setPen(pal.color(QPalette::Light));
        painter.drawRect(box.adjusted(1, 1, 0, 0));

        const QString title = frame.title();
        if (title.isEmpty())
            return;
        const QRect caption(7, 0, metrics.horizontalAdvance(title) + 4, metrics.height());
        painter.fillRect(caption, pal.color(QPalette::Window));
        painter.setFont(frame.font());
        const auto group = frame.isEnabled() ? QPalette::Active : QPalette::Disabled;
        painter.setPen(pal.color(group, QPalette::WindowText));
        painter.drawText(caption, Qt::AlignCenter, title);
    }
};

} // namespace

void PaintAsCaptionFrame(QGroupBox* frame)
{
    // Lives as long as the program; a static object would outlive the application.
    static auto* painter = new CaptionFramePainter;
    frame->removeEventFilter(painter);
    frame->installEventFilter(painter);
}

namespace {

constexpr char kWantedText[] = "qxWantedText";
constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

double Linear(int component)
{
    const double c = component / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

QColor Mix(const QColor& from, const QColor& to, double share)
{
    const auto channel = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

// A radio button or check box writes its text in the window text colour beside its indicator,
// a menu bar its items in both text colours on the window's background: on what lies behind
// them. A field writes on its base, a push button on its face.
bool WritesOnWhatLiesBehind(const QWidget* widget)
{
    return qobject_cast<const QRadioButton*>(widget) || qobject_cast<const QCheckBox*>(widget) ||
           qobject_cast<const QMenuBar*>(widget) || widget->backgroundRole() == QPalette::Window;
}

// The backgrounds a text must read on. A style shades a button's face lighter or darker than
// its colour (the Fusion style up to about a third lighter): the text must read on both ends.
std::vector<QColor> BackgroundsOf(const QWidget* widget, QPalette::ColorGroup group)
{
    if (WritesOnWhatLiesBehind(widget))
        return {BackgroundBehind(widget, group)};
    const QColor face = widget->palette().color(group, widget->backgroundRole());
    if (widget->backgroundRole() == QPalette::Button)
        return {face.lighter(150), face.darker(120)};
    return {face};
}

std::vector<QPalette::ColorRole> TextRoles(const QWidget* widget)
{
    if (qobject_cast<const QMenuBar*>(widget))
        return {QPalette::WindowText, QPalette::ButtonText};
    if (qobject_cast<const QRadioButton*>(widget) || qobject_cast<const QCheckBox*>(widget))
        return {QPalette::WindowText};
    return {widget->foregroundRole()};
}

// Every text role of the widget in the colour it wants, or the nearest that reads.
void MakeReadable(QWidget* widget)
{
    const QColor designed = WantedTextColour(widget);
    const QPalette app = QApplication::palette(widget);
    QPalette pal = widget->palette();
    bool changed = false;
    for (QPalette::ColorRole role : TextRoles(widget)) {
        for (QPalette::ColorGroup group : kGroups) {
            const bool disabled = group == QPalette::Disabled;
            // A designed colour is for the enabled states: a disabled control greys out like
            // every other.
            QColor wanted = pal.color(group, role);
            if (designed.isValid())
                wanted = disabled ? app.color(group, role) : designed;
            QColor readable = wanted;
            for (const QColor& background : BackgroundsOf(widget, group))
                readable = ReadableOn(background, readable, disabled ? kDisabledTextContrast : kTextContrast);
            // A designed colour is the widget's own, never its parent's caption colour.
            if ((designed.isValid() && !pal.isBrushSet(group, role)) || pal.color(group, role) != readable) {
                pal.setColor(group, role, readable);
                changed = true;
            }
        }
    }
    if (changed)
        widget->setPalette(pal);
}

bool ShowsText(const QWidget* widget)
{
    return qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget) ||
           qobject_cast<const QGroupBox*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QMenuBar*>(widget) || qobject_cast<const QStatusBar*>(widget);
}

class TextKeeper final : public QObject {
public:
    explicit TextKeeper(QWidget& window)
        : QObject(&window)
        , window_(window)
    {
        window_.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::StyleChange:
        case QEvent::PaletteChange:
        case QEvent::ApplicationPaletteChange:
            // After Qt has polished the children (a style sheet sets their palettes then); the
            // pass's own changes of the window's palette need no pass.
            if (watched == &window_ && !pending_ && !running_) {
                pending_ = true;
                QTimer::singleShot(0, this, [this] { Pass(); });
            }
            break;
        default: break;
        }
        return false;
    }

private:
    void Pass()
    {
        pending_ = false;
        running_ = true;
        // The window first: texts without a colour of their own take its readable one.
        MakeReadable(&window_);
        for (QWidget* widget : window_.findChildren<QWidget*>())
            if (ShowsText(widget))
                MakeReadable(widget);
        running_ = false;
    }

    QWidget& window_;
    bool pending_ = false;
    bool running_ = false;
};

} // namespace

double RelativeLuminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.red()) + 0.7152 * Linear(rgb.green()) + 0.0722 * Linear(rgb.blue());
}

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& background, const QColor& wanted, double ratio)
{
    if (ContrastRatio(background, wanted) >= ratio)
        return wanted;
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    const QColor target =
        ContrastRatio(background, black) >= ContrastRatio(background, white) ? black : white;
    // The least move towards the target that reaches the ratio; the luminance grows or falls
    // steadily along the way.
    double low = 0.0;
    double high = 1.0;
    for (int step = 0; step < 16; ++step) {
        const double middle = (low + high) / 2;
        if (ContrastRatio(background, Mix(wanted, target, middle)) >= ratio)
            high = middle;
        else
            low = middle;
    }
    return Mix(wanted, target, high);
}

QColor BackgroundBehind(const QWidget* widget, QPalette::ColorGroup group)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->autoFillBackground() || w->isWindow() || w->testAttribute(Qt::WA_StyledBackground))
            return w->palette().color(group, w->backgroundRole());
    }
    return widget->palette().color(group, QPalette::Window);
}

void SetTextColour(QWidget* widget, const QColor& colour)
{
    widget->setProperty(kWantedText, colour);
    MakeReadable(widget);
}

QColor WantedTextColour(const QWidget* widget)
{
    return widget->property(kWantedText).value<QColor>();
}

void KeepTextReadable(QWidget& window)
{
    new TextKeeper(window);
}

} // namespace qx
