#pragma once
// Why the store's file cannot be used, said the way a player (or the person reading the log)
// understands it, with SQLite's own words kept beside it for the developer.

#include <string>

struct sqlite3;

namespace didud {

struct Trouble {
  std::string cause;   ///< "the disk is full", "the folder is read-only", ...
  std::string detail;  ///< SQLite's message, when it says more than the cause

  /// "the disk is full (database or disk is full)"
  std::string Text() const;
};

/// Describes SQLite's result `rc` on `db` (which may be null) for the file at `path`: the
/// result code, the OS error behind it and the file system itself are asked in turn.
Trouble DescribeFailure(sqlite3* db, int rc, const std::string& path);
/// The same for an error of the OS (errno), as from renaming a file.
Trouble DescribeOsFailure(int osError, const std::string& message);

}  // namespace didud
