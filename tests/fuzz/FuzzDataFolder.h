#pragma once

// A data folder for the fuzz targets, with the program's globals pointing at it, and a tree
// control to read files with. Message boxes answer themselves (no handler is installed).

#include "sets/TreeViewUnit.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace fuzz {

inline QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

inline void Start()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "qxfuzz";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv); // lives for the whole run
    AppDataFolder = Folder().path() + QStringLiteral("/Quietrix");
    QDir().mkpath(AppDataFolder + QStringLiteral("/Parameter"));
    QDir().mkpath(AppDataFolder + QStringLiteral("/Tree"));
}

inline void WriteFile(const QString& path, const std::uint8_t* data, std::size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
            static_cast<qint64>(size))
        std::abort();
}

// Whatever the files held, no name may lead out of the folder of the sets.
inline void CheckNames(TTreeView1& tree)
{
    for (int top = 0; top < tree.topLevelItemCount(); ++top) {
        const QTreeWidgetItem* root = tree.topLevelItem(top);
        for (int i = 0; i < root->childCount(); ++i) {
            const QString name = root->child(i)->text(0);
            if (name.contains(QLatin1Char('/')) || name.contains(QChar(u'\0')) ||
                name == QLatin1String(".") || name == QLatin1String(".."))
                std::abort();
        }
    }
}

} // namespace fuzz
