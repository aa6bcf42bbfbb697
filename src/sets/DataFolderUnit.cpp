#include "DataFolderUnit.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <utility>

namespace {

// Marks a folder that must exist although it is empty; not part of the data.
const QString kPlaceholder = QStringLiteral(".keep");

QString FirstFolder(const QStringList& candidates)
{
    for (const QString& candidate : candidates) {
        if (!candidate.isEmpty() && QFileInfo(candidate).isDir())
            return candidate;
    }
    return {};
}

// What the user's umask leaves of the usual rights: a user who keeps files private (077)
// gets private data.
QFile::Permissions Masked(mode_t mode)
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
    QFile::Permissions result;
    const std::pair<mode_t, QFile::Permissions> bits[] = {{S_IRUSR, QFile::ReadOwner | QFile::ReadUser},
                                                          {S_IWUSR, QFile::WriteOwner | QFile::WriteUser},
                                                          {S_IXUSR, QFile::ExeOwner | QFile::ExeUser},
                                                          {S_IRGRP, QFile::ReadGroup},
                                                          {S_IWGRP, QFile::WriteGroup},
                                                          {S_IXGRP, QFile::ExeGroup},
                                                          {S_IROTH, QFile::ReadOther},
                                                          {S_IWOTH, QFile::WriteOther},
                                                          {S_IXOTH, QFile::ExeOther}};
    for (const auto& [bit, permission] : bits)
        if (mode & bit)
            result |= permission;
    return result;
}

bool CopyEntry(const QFileInfo& entry, const QString& target)
{
    if (entry.isDir())
        return QDir().mkpath(target) && QFile::setPermissions(target, Masked(0777));
    if (!QFile::copy(entry.filePath(), target))
        return false;
    // The user changes these files, whatever the installed copies allow.
    return QFile::setPermissions(target, Masked(0666));
}

bool CopyTree(const QString& from, const QString& to)
{
    const QDir source(from);
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        if (entry.fileName() == kPlaceholder)
            continue;
        const QString target = to + QLatin1Char('/') + source.relativeFilePath(entry.filePath());
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !CopyEntry(entry, target))
            return false;
    }
    return true;
}

} // namespace

QStringList DataSkeletonFolders()
{
    const QString program = QCoreApplication::applicationDirPath();
    return {program + QStringLiteral("/data"),
            QDir::cleanPath(program + QStringLiteral("/../share/qxtool/data")),
            QStringLiteral(QX_DATA_INSTALL_DIR)};
}

bool SeedAppDataFolder(const QString& folder, const QStringList& skeletons)
{
    const QFileInfo target(folder);
    if (target.exists() || target.isSymLink())
        return false;
    const QString skeleton = FirstFolder(skeletons);
    if (skeleton.isEmpty() || !QDir().mkpath(target.absolutePath()))
        return false;
    // Filled beside the final place and renamed into it, so that a start that fails midway
    // leaves no half folder that the next start would take as the user's.
    QTemporaryDir staging(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                          QStringLiteral("-XXXXXX"));
    if (!staging.isValid() || !CopyTree(skeleton, staging.path()))
        return false;
    if (!QDir().rename(staging.path(), target.absoluteFilePath()))
        return false;
    staging.setAutoRemove(false);
    // The staging folder was private; the data folder gets the usual rights the umask leaves.
    QFile::setPermissions(target.absoluteFilePath(), Masked(0777));
    return true;
}
