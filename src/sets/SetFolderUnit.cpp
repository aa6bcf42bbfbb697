/*
 * Joins folder and set name into file paths and filters the lines of the tree file down to set
 * names. NodeFileName checks nothing, so a name from outside has to pass IsSafeSetName first, as
 * ListedSets does for each name it returns.
 */
#include "SetFolderUnit.h"

#include "NodeFilesUnit.h"
#include "platform/CodePage.h"

#include <QFile>

#include <unistd.h>

namespace SetFolder {

QString NodeFileName(const QString& folder, const QString& name)
{
    return folder + QStringLiteral("/Parameter/") + name + QStringLiteral("Node.par");
}

QString TreeFileName(const QString& folder)
{
    return folder + QStringLiteral("/Tree/QXTree.par");
}

bool IsSafeSetName(const QString& name)
{
    return !name.contains(QLatin1Char('/')) && !name.contains(QChar(u'\0')) && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

std::optional<QStringList> ListedSets(const QString& folder, NodeFiles::TreeFileProblem* problem)
{
    const auto lines = NodeFiles::ReadTreeFile(TreeFileName(folder), problem);
    if (!lines)
        return std::nullopt;
    QStringList names;
    for (const THLTreeList& line : *lines) {
        const QString text = qx::FromCp1252(line.Text);
        // Lines of level 0 "A", 1 "B", 0 "C", 1 "D" return only "D", because the second root drops
        // "B".
        if (line.Level == 0)
            names.clear();
        else if (line.Level == 1 && IsSafeSetName(text))
            names << text;
    }
    return names;
}

bool NameFitsFileSystem(const QString& folder, const QString& name)
{
    // The folder's own limit; where the system cannot tell it, the usual one.
    long limit =
        ::pathconf(QFile::encodeName(folder + QStringLiteral("/Parameter")).constData(), _PC_NAME_MAX);
    if (limit <= 0)
        limit = 255;
    // Compares encoded bytes, not characters: the suffix takes 8, so a limit of 255 leaves 247 for
    // the name.
    return QFile::encodeName(name + QStringLiteral("Node.par")).size() <= limit;
}

} // namespace SetFolder
