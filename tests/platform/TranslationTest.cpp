/*
 * Checks that Qt's own texts, the key names and the entries of a line edit's context menu, come
 * out in German once the translation is installed.
 */
#include "platform/Translation.h"

#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(Translation, ToolkitTextsComeOutGerman)
{
    ASSERT_TRUE(qx::InstallGermanQtTranslation(*QCoreApplication::instance()))
        << "Qt's German translation (qt6-translations-l10n) is missing";

    // NativeText is the translated form; PortableText would stay "Ctrl+Alt+S" in any language.
    EXPECT_EQ(QKeySequence(QStringLiteral("Ctrl+Alt+S")).toString(QKeySequence::NativeText),
              QStringLiteral("Strg+Alt+S"));
    EXPECT_EQ(QKeySequence(QStringLiteral("Shift+F1")).toString(QKeySequence::NativeText),
              QStringLiteral("Umschalt+F1"));

    QLineEdit edit;
    // The caller owns the menu that createStandardContextMenu returns.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text();
    const QString all = texts.join(QLatin1Char('|'));
    EXPECT_TRUE(all.contains(QStringLiteral("Rückgängig"))) << all.toStdString();
    // The ampersand marks the shortcut letter and is part of the action's text.
    EXPECT_TRUE(all.contains(QStringLiteral("Einf&ügen"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("Paste"))) << all.toStdString();
}

} // namespace
