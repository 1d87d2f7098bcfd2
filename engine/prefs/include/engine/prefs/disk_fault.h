#pragma once
// Disk failures made on purpose, for tests and scenario scripts: a store opened through the
// VFS below fails the way a full disk, a read-only file or a read-only folder does, with the
// result codes and OS errors SQLite's own Unix VFS gives then. Tests run as root in CI, where
// permission bits make nothing read-only and a small tmpfs may not be mounted; these failures
// are made here instead. Without a fault set the VFS only passes calls on.

#include <string>

namespace didud {

enum class DiskFault {
  None,
  Full,            ///< every write fails: SQLITE_FULL (ENOSPC)
  ReadOnlyFile,    ///< the database opens read-only, so writes fail: SQLITE_READONLY
  ReadOnlyFolder,  ///< nothing can be made beside the database: SQLITE_READONLY_DIRECTORY
};

/// The VFS's name, for PrefsDef::vfs; registered with SQLite on the first call.
const char* DiskFaultVfs();

/// From now on the database at `path` (opened through DiskFaultVfs) and its companion files
/// fail this way; None heals them. Read-only faults apply to files opened after the call.
/// Safe from any thread.
void SetDiskFault(const std::string& path, DiskFault fault);

}  // namespace didud
