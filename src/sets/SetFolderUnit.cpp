#include "SetFolderUnit.h"

#include "NodeFilesUnit.h"
#include "platform/CodePage.h"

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

std::optional<QStringList> ListedSets(const QString& folder)
{
    const auto lines = NodeFiles::ReadTreeFile(TreeFileName(folder));
    if (!lines)
        return std::nullopt;
    QStringList names;
    for (const THLTreeList& line : *lines) {
        const QString text = qx::FromCp1252(line.Text);
        if (line.Level == 0)
            names.clear();
        else if (line.Level == 1 && IsSafeSetName(text))
            names << text;
    }
    return names;
}

} // namespace SetFolder
