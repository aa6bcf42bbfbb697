#pragma once

#include <QString>
#include <QStringList>

// On Linux the installation cannot create every user's data folder, so the program does it on
// its first start: a missing data folder is filled from the skeleton the installation ships
// (sample sets, tree file, folder of the DSP programs). An existing folder is never touched.

// Where the skeleton may lie: beside the program (build tree), in the install tree.
QStringList DataSkeletonFolders();

// True when the folder was created. The folder appears complete or not at all.
bool SeedAppDataFolder(const QString& folder, const QStringList& skeletons = DataSkeletonFolders());
