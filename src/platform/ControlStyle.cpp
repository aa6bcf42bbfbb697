#include "ControlStyle.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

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

void SetTextColour(QWidget* widget, const QColor& colour)
{
    // Only the enabled states: a disabled control still greys out like every other.
    QPalette pal = widget->palette();
    const QPalette& app = QApplication::palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        pal.setColor(QPalette::Active, role, colour);
        pal.setColor(QPalette::Inactive, role, colour);
        pal.setColor(QPalette::Disabled, role, app.color(QPalette::Disabled, role));
    }
    widget->setPalette(pal);
}

} // namespace qx
