/*
 * Remembers an Escape press seen by the application-wide event filter until TakeEscapePress reads
 * and clears it.
 */
#include "EscapeKeyFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <utility>

namespace qx {

EscapeKeyFilter::EscapeKeyFilter(QObject* parent)
    : QObject(parent)
{
    if (auto* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

bool EscapeKeyFilter::TakeEscapePress()
{
    return std::exchange(pressed_, false);
}

bool EscapeKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        pressed_ = true;
    // The base class returns false, so the key press still reaches the widget it was meant for.
    return QObject::eventFilter(watched, event);
}

} // namespace qx
