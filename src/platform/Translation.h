#pragma once

class QCoreApplication;

namespace qx {

// Loads Qt's own German texts (context menus of edit fields, "Strg+"/"Umschalt+" in menu
// shortcuts), so nothing of the toolkit shows English in the German program. False when
// the translation is not installed; the program then runs with Qt's built-in texts.
bool InstallGermanQtTranslation(QCoreApplication& app);

} // namespace qx
