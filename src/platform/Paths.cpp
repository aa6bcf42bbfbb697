#include "Paths.h"

#include <QDir>

#include <unistd.h>

namespace qx {

namespace {

QString FromEnvironment(const char* name, const QString& fallback)
{
    const QString value = qEnvironmentVariable(name);
    return QDir::cleanPath(value.isEmpty() ? fallback : value);
}

// $HOME when it names a folder of its own; not the root, which an unset HOME would give (Qt
// falls back to "/"), and where a program must never make its folders.
QString HomeFolder()
{
    const QString home = QDir::cleanPath(qEnvironmentVariable("HOME"));
    return home.startsWith(QLatin1Char('/')) && home != QLatin1String("/") ? home : QString();
}

// An XDG folder: the variable when it holds an absolute path (a relative one is ignored, as
// the XDG rule says), else the default below the home folder; empty without either.
QString XdgFolder(const char* name, const QString& belowHome)
{
    const QString value = QDir::cleanPath(qEnvironmentVariable(name));
    if (value.startsWith(QLatin1Char('/')))
        return value;
    const QString home = HomeFolder();
    return home.isEmpty() ? QString() : home + belowHome;
}

} // namespace

QString AppDataFolderPath()
{
    const QString appData = qEnvironmentVariable("APPDATA");
    const QString base =
        appData.isEmpty() ? XdgFolder("XDG_DATA_HOME", QStringLiteral("/.local/share")) : appData;
    return base.isEmpty() ? QString() : QDir::cleanPath(base + QStringLiteral("/Quietrix"));
}

QString ConfigFolderPath()
{
    return XdgFolder("XDG_CONFIG_HOME", QStringLiteral("/.config"));
}

QString StateFolderPath()
{
    // Qt 6.4 has no state location yet (it came with 6.7), so the XDG rule is applied here.
    const QString base = XdgFolder("XDG_STATE_HOME", QStringLiteral("/.local/state"));
    return base.isEmpty() ? QString() : base + QStringLiteral("/qxtool");
}

QString RuntimeFolderPath()
{
    // Not QStandardPaths::RuntimeLocation: without XDG_RUNTIME_DIR it warns and invents a
    // folder below the temp folder, while the lock must sit where every instance looks.
    return FromEnvironment("XDG_RUNTIME_DIR",
                           QDir::tempPath() +
                               QStringLiteral("/qxtool-%1").arg(static_cast<qulonglong>(::getuid())));
}

} // namespace qx
