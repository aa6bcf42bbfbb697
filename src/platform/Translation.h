#pragma once

#include <QString>

class QCoreApplication;
class QProcessEnvironment;

namespace qx {

// Loads Qt's own German texts (context menus of edit fields, "Strg+"/"Umschalt+" in menu
// shortcuts), so nothing of the toolkit shows English in the German program. False when
// the translation is not installed; the program then runs with Qt's built-in texts.
bool InstallGermanQtTranslation(QCoreApplication& app);

enum class Language { German, English };

// German is the program's own language: every other one falls back to it. QXTOOL_LANG (de,
// en) wins over the locale; the locale is read as the C library reads it for messages
// (LC_ALL, then LC_MESSAGES, then LANG).
Language LanguageFor(const QProcessEnvironment& environment);

// The folder of the compiled translations: beside the program in the build tree, below
// share/qxtool in the install tree.
QString FindTranslationsFolder();

// Installs the program's texts in the language of the environment (and Qt's own German ones
// for German). False when the English translation cannot be loaded: the program stays German.
bool InstallProgramTranslation(QCoreApplication& app);

// The language the program's texts were installed in; German before any installation.
Language CurrentLanguage();

} // namespace qx
