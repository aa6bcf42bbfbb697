#pragma once

#include <QLoggingCategory>

// Frames, answers, retries and resynchronisation pulses of the device link, at debug level.
// Off unless asked for (QT_LOGGING_RULES or a program's --trace).
Q_DECLARE_LOGGING_CATEGORY(lcLink)
