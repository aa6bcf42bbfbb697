#pragma once

// Marks a text of the Qt-free code for Qt's lupdate, which collects it under `scope`; the Qt
// code that shows the text translates it there with QCoreApplication::translate(scope, text).
// It expands to the text itself, exactly as Qt's macro of the same name, so both may meet.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif
