/*
 * Picks German or English from the environment, loads the matching texts into a QTranslator that
 * belongs to the application, and remembers the choice for CurrentLanguage.
 * InstallProgramTranslation drives the rest: it asks LanguageFor, then loads either Qt's German
 * texts or the English file from FindTranslationsFolder. The remembered language turns English
 * only after that file is both loaded and installed.
 */
#include "Translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcessEnvironment>
#include <QTranslator>

namespace qx {

namespace {

Language current = Language::German;

const QString kEnglishFile = QStringLiteral("qxtool_en.qm");

} // namespace

bool InstallGermanQtTranslation(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Deleting the translator also removes it from the application's children, so a failed
        // load leaves nothing behind.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

Language LanguageFor(const QProcessEnvironment& environment)
{
    // Outer blanks and case do not matter, so " EN " means English; an unknown value such as "fr"
    // falls through to the locale.
    const QString chosen = environment.value(QStringLiteral("QXTOOL_LANG")).trimmed().toLower();
    if (chosen == QLatin1String("en"))
        return Language::English;
    if (chosen == QLatin1String("de"))
        return Language::German;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString locale = environment.value(QString::fromLatin1(name));
        if (locale.isEmpty())
            continue;
        // The first variable that is not empty decides alone: LC_ALL=fr_FR gives German even when
        // LANG is en_US.
        return locale == QLatin1String("en") || locale.startsWith(QLatin1String("en_")) ? Language::English
                                                                                        : Language::German;
    }
    return Language::German;
}

QString FindTranslationsFolder()
{
    const QString program = QCoreApplication::applicationDirPath();
    const QStringList candidates = {
        program + QStringLiteral("/translations"),
        QDir::cleanPath(program + QStringLiteral("/../share/qxtool/translations")),
        QStringLiteral(QX_TRANSLATIONS_INSTALL_DIR)};
    for (const QString& folder : candidates)
        if (QFileInfo(folder + QLatin1Char('/') + kEnglishFile).isFile())
            return folder;
    // With no file found, the load in InstallProgramTranslation fails on this folder and the
    // program stays German.
    return candidates.front();
}

bool InstallProgramTranslation(QCoreApplication& app)
{
    current = Language::German;
    if (LanguageFor(QProcessEnvironment::systemEnvironment()) == Language::German) {
        InstallGermanQtTranslation(app);
        return true;
    }
    auto* translator = new QTranslator(&app);
    if (!translator->load(kEnglishFile, FindTranslationsFolder()) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        InstallGermanQtTranslation(app);
        return false;
    }
    current = Language::English;
    return true;
}

Language CurrentLanguage()
{
    return current;
}

} // namespace qx
