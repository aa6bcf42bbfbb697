/*
 * Sends key events to a text field inside a window and checks that the filter notes only a press
 * of Escape, and that asking for it also clears it.
 */
#include "platform/EscapeKeyFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(EscapeKeyFilter, SeesEscapePressedInAnyWidget)
{
    struct Case {
        QEvent::Type type;
        int key;
        bool expected;
    };
    const Case cases[] = {
        {QEvent::KeyPress, Qt::Key_Escape, true},
        {QEvent::KeyRelease, Qt::Key_Escape, false},
        {QEvent::KeyPress, Qt::Key_A, false},
        {QEvent::KeyPress, Qt::Key_Return, false},
    };

    QWidget window;
    auto* field = new QLineEdit(&window);
    window.show();
    field->setFocus();
    // Nothing here attaches the filter to the field; creating it must be enough to see events sent
    // to any widget.
    qx::EscapeKeyFilter filter;

    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        QKeyEvent event(c.type, c.key, Qt::NoModifier);
        QApplication::sendEvent(field, &event);
        EXPECT_EQ(filter.TakeEscapePress(), c.expected);
        EXPECT_FALSE(filter.TakeEscapePress()) << "taking the press clears it";
    }
}

} // namespace
