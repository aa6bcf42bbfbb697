#include "Paths.h"

#include <QDir>
#include <QStandardPaths>

namespace qx {

namespace {

QString FromEnvironment(const char* name, const QString& fallback)
{
    const QString value = qEnvironmentVariable(name);
    return QDir::cleanPath(value.isEmpty() ? fallback : value);
}

} // namespace

QString AppDataFolderPath()
{
    const QString base = FromEnvironment(
        "APPDATA", QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    return QDir::cleanPath(base + QStringLiteral("/Quietrix"));
}

QString ConfigFolderPath()
{
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

QString StateFolderPath()
{
    // Qt 6.4 has no state location yet (it came with 6.7), so the XDG rule is applied here.
    const QString base =
        FromEnvironment("XDG_STATE_HOME", QDir::homePath() + QStringLiteral("/.local/state"));
    return QDir::cleanPath(base + QStringLiteral("/qxtool"));
}

QString RuntimeFolderPath()
{
    // Not QStandardPaths::RuntimeLocation: without XDG_RUNTIME_DIR it warns and invents a
    // folder below the temp folder, while the lock must sit where every instance looks.
    return FromEnvironment("XDG_RUNTIME_DIR", QDir::tempPath());
}

} // namespace qx
