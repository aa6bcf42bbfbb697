#pragma once

#include "sets/NodeFilesUnit.h"

#include <QString>
#include <QStringList>

#include <optional>

// Where the parameter sets lie in the data folder and which sets the tree lists. No window is
// needed: the tree and the command line find a set by its name the same way.
namespace SetFolder {

// The set file of a name: its text unchanged with "Node.par" appended, in the folder "Parameter".
QString NodeFileName(const QString& folder, const QString& name);
// The tree file, "Tree/QXTree.par".
QString TreeFileName(const QString& folder);

// A name from outside (the tree file, a command line) that would lead out of the folder of the
// sets, or that the system cannot take, never names a file.
bool IsSafeSetName(const QString& name);

// The sets the tree shows, in the tree file's order, read as the tree reads it at start: a root
// line starts the list afresh, a set line adds its name (one that cannot be a file name is
// passed over), any other line is skipped. Nothing when the tree file cannot be read (problem
// says why); the tree then has no set.
std::optional<QStringList> ListedSets(const QString& folder, NodeFiles::TreeFileProblem* problem = nullptr);

// Whether the set file of a name fits the file system of the folder "Parameter": the name
// with "Node.par", as the system encodes it, is no longer than a file name may be there
// (255 bytes on most, 143 on an encrypted home). A list may hold longer names (128
// characters, two bytes each for an umlaut), which could never be saved.
bool NameFitsFileSystem(const QString& folder, const QString& name);

} // namespace SetFolder
