/*
 * Defines the link's logging category, passing warnings and above by default.
 */
#include "link/LinkLog.h"

Q_LOGGING_CATEGORY(lcLink, "qx.link", QtWarningMsg)
