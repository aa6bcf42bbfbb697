#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Files that the programs read and write by name go only where a regular file or nothing
// stands. A FIFO would block an open or a read for ever, a device gives endless bytes or
// takes them, and renaming a new file over either would replace what the system relies on
// (as root, /dev/null). Plain C++ without Qt: the command-line tools and the simulated device
// use it as well. Reads follow symbolic links; writes never do (see WriteAtomically).
namespace qx {

enum class FilePlace {
    Absent,  // nothing there (a dangling link counts as nothing)
    Regular, // a regular file
    Other,   // a FIFO, a device, a socket, a folder
};

FilePlace PlaceOf(const std::string& path);

enum class ReadOutcome {
    Ok,
    Missing,    // no such file
    NotRegular, // a FIFO, a device, a folder: nothing was read
    TooLarge,   // larger than the limit: nothing was read
    Failed,     // no permission, a read error
};

// Reads a regular file whole, at most maxBytes. The file is opened without blocking, so a
// FIFO in its place is refused at once rather than waited on.
ReadOutcome ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes);

// Opens a regular file, or a new one, for writing: appending, or truncated. -1 for anything
// else (errno EINVAL for a place that is no regular file), without ever waiting for a FIFO's
// reader. The descriptor is blocking and closed on exec.
int OpenRegularForWrite(const std::string& path, bool append);

enum class WriteOutcome {
    Ok,
    NotRegular, // something other than a regular file stands there: it was left untouched
    Failed,     // no folder, no permission, disk full: the old file stays as it was
};

// Whether a later WriteAtomically could put a file at path: the place holds a regular file, a
// link or nothing, a file there may be written, and its folder can be written. For checking
// before long work.
WriteOutcome CheckWritePlace(const std::string& path);

// The one writer of every file the programs keep (sets, the list of sets, the simulated device's
// state, dumps, program files): replaces the file at path by one holding bytes, written and
// synced beside it, then renamed over it, so a reader sees the old file or the new one whole
// and a failure leaves the old one. The new file keeps the old one's permissions.
// Links: a symbolic link in the place is replaced by the new file; the file it points to is
// never written. A program that runs for its user, or with raised privileges, thus never
// writes outside the folder it was given through a link someone else put there.
// A file its user may not write (mode 0444) is left as it is: Failed with errno EACCES.
// On Failed errno tells the step that failed: ENOSPC, EDQUOT, EFBIG or EIO while the bytes
// were written, anything else while the file was made or put in place.
WriteOutcome WriteAtomically(const std::string& path, std::string_view bytes);

// Removes the named temporary files a killed WriteAtomically of path may have left beside it
// (".NAME.tmpPID.N"). Only for a caller that alone writes path (it holds path's lock): a
// running writer's file would be taken from under it. Gives how many were removed.
int RemoveStaleTemporaries(const std::string& path);

} // namespace qx
