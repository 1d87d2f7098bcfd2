/*
 * Turns a failed SQLite or OS call into a short cause for the player and a detail for the log.
 * DescribeFailure takes the OS error and message from the connection, then Cause picks the
 * wording; its first matching test wins, so their order matters. DescribeOsFailure works from
 * errno alone. Nothing is kept between calls, and the file system is probed afresh, so the wording
 * reflects its state at that moment.
 */
#include "save_trouble.h"

#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace didud {

namespace {

namespace fs = std::filesystem;

// A bare name such as "prefs.db" has an empty parent, which the probes below could not look up, so
// it becomes the current folder.
std::string Folder(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

bool ReadOnlyFileSystem(const std::string& path) {
  struct statvfs info {};
  return statvfs(Folder(path).c_str(), &info) == 0 && (info.f_flag & ST_RDONLY) != 0;
}

// Permission bits mean nothing to root, so these answer "writable" there; the result code and
// the OS error are asked first.
bool Writable(const std::string& path) {
  return access(path.c_str(), W_OK) == 0;
}

std::string Cause(int rc, int osError, const std::string& path) {
  std::error_code ec;
  // The low byte is the primary code: SQLITE_READONLY_DIRECTORY, 1544, gives 8, SQLITE_READONLY.
  int primary = rc & 0xff;
  if (primary == SQLITE_FULL || osError == ENOSPC || osError == EDQUOT) return "the disk is full";
  if (osError == EROFS || ReadOnlyFileSystem(path)) {
    if (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR) {
      return "the file system is read-only";
    }
  }
  if (osError == EISDIR || fs::is_directory(path, ec))
    return "the save file is a folder, not a file";
  // Compares the whole extended code, and comes before the primary test, which would match it too
  // and judge by permission bits.
  if (rc == SQLITE_READONLY_DIRECTORY) return "the folder is read-only";
  if (primary == SQLITE_READONLY) {
    return Writable(Folder(path)) ? "the file is read-only" : "the folder is read-only";
  }
  if (primary == SQLITE_CANTOPEN) {
    if (!fs::exists(Folder(path), ec)) return "its folder is missing";
    // A missing file has to be created, so the folder's permission decides here.
    if (!fs::exists(path, ec) && (osError == EACCES || !Writable(Folder(path)))) {
      return "the folder is read-only";
    }
    return osError == EACCES || osError == EPERM ? "the file may not be opened"
                                                 : "the file cannot be opened";
  }
  if (primary == SQLITE_CORRUPT) return "the file is damaged";
  if (primary == SQLITE_NOTADB) return "the file is not a database";
  if (primary == SQLITE_IOERR) return "the disk reported an error";
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return "another program holds the file";
  if (primary == SQLITE_NOMEM) return "the device is out of memory";
  return sqlite3_errstr(rc);
}

}  // namespace

Trouble DescribeOsFailure(int osError, const std::string& message) {
  switch (osError) {
    case ENOSPC:
    case EDQUOT:
      return {"the disk is full", message};
    case EROFS:
      return {"the file system is read-only", message};
    case EACCES:
    case EPERM:
      return {"the folder is read-only", message};
    default:
      // The message becomes the cause because the store takes an empty cause to mean that saving
      // works.
      return {message, ""};
  }
}

std::string Trouble::Text() const {
  return detail.empty() || cause.find(detail) != std::string::npos ? cause
                                                                   : cause + " (" + detail + ")";
}

Trouble DescribeFailure(sqlite3* db, int rc, const std::string& path) {
  int osError = db ? sqlite3_system_errno(db) : 0;
  // The connection's message belongs to its last error, which need not be this one.
  bool own = db && sqlite3_errcode(db) == (rc & 0xff);
  std::string detail = own ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return {Cause(rc, osError, path), detail};
}

}  // namespace didud
