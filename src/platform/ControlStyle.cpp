#include "ControlStyle.h"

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

void SetTextColour(QWidget* widget, const QColor& colour)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::ButtonText, colour);
    pal.setColor(QPalette::Text, colour);
    widget->setPalette(pal);
}

} // namespace qx
