#pragma once
// The store's SQLite file: one connection that reads every value when it opens and then writes
// one value, or one transaction, at a time, with the background checkpoint beside it.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/prefs/prefs_store.h"
#include "save_trouble.h"

struct sqlite3;
struct sqlite3_stmt;

namespace didud {

class AppLog;
class WalCheckpointer;

using PrefsValues = std::map<std::string, int, std::less<>>;

/// One write: a value, or none to delete the key.
struct PrefsWrite {
  std::string_view key;
  std::optional<int> value;
};

// Damaged: the file is not ours to read and is set aside. Unwritable: the file may be fine but
// cannot be written now (a full disk, permissions, locks, I/O), so it is left where it is.
enum class OpenStatus { Ok, Damaged, Unwritable };

struct OpenResult {
  OpenStatus status = OpenStatus::Ok;
  Trouble trouble;
  bool foreign = false;  ///< Damaged because it is another program's file, not by damage
};

/// What reading the table found besides the values.
struct LoadReport {
  bool fresh = false;                ///< no table yet: a new file
  bool checksummed = false;          ///< the table has the checksum column
  std::vector<std::string> damaged;  ///< "'Coins' (it reads 9426)", one per row left out
};

class PrefsFile {
 public:
  /// Opens the file for writing, creating it, and reads every value into `values`. `file` is
  /// set only when the result is Ok. `log` takes warnings and must outlive the file.
  static OpenResult Open(const PrefsDef& def, AppLog& log, std::unique_ptr<PrefsFile>& file,
                         PrefsValues& values);
  /// Reads every value of a file that cannot be written, changing nothing on disk; a missing
  /// file reads as empty. `complete` is false when a WAL beside the file could not be read.
  static OpenResult Read(const PrefsDef& def, AppLog& log, PrefsValues& values, bool& complete);

  /// What can still be read of a damaged file, row by row from either end of the table up to
  /// the damage, keeping only rows that pass their checksum; changes nothing on disk.
  static PrefsValues Salvage(const PrefsDef& def);

  ~PrefsFile();
  PrefsFile(const PrefsFile&) = delete;
  PrefsFile& operator=(const PrefsFile&) = delete;

  /// One write, committed on its own.
  bool Write(const PrefsWrite& write, Trouble& trouble);
  /// All of them in one transaction, or none; `failedKey` names the write that failed, if one did.
  bool WriteAll(const std::vector<PrefsWrite>& writes, Trouble& trouble, std::string& failedKey);
  /// Copies the WAL back into the database file now and empties it.
  void Checkpoint();
  /// What went wrong in the background checkpoint since the last call; empty if nothing did.
  std::string TakeCheckpointError();

 private:
  struct CloseDb {
    void operator()(sqlite3* db) const;
  };
  struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Db = std::unique_ptr<sqlite3, CloseDb>;
  using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

  PrefsFile(std::string path, AppLog& log);
  OpenResult OpenForWriting(const PrefsDef& def, PrefsValues& values);
  void UseSmallPages(bool fresh);
  OpenResult ShapeTable(const LoadReport& report);
  OpenResult PrepareStatements();
  bool Step(sqlite3_stmt* statement, Trouble& trouble);
  Trouble Describe(int rc) const;

  std::string path_;
  AppLog& log_;
  // Members go bottom-up: the checkpointer and the statements are gone before the db closes.
  Db db_;
  Statement upsert_, erase_, begin_, commit_, rollback_;
  std::unique_ptr<WalCheckpointer> checkpointer_;
};

/// A free name for a file set aside from `path`: `<path>.corrupt-<local time>`.
std::string AsideName(const std::string& path);

/// True when a file beside the database is there and is not a WAL (random bytes, another
/// program's file); SQLite would throw it away unread.
bool ForeignWalBeside(const std::string& path);

/// Renames the file (or the folder in its place) and its companions to
/// `<path>.corrupt-<local time>`, so a person can still open them together and see what went
/// wrong. Nothing is ever deleted. Returns the OS's error, if one stopped it.
std::error_code MoveAside(const std::string& path, std::string& aside);

}  // namespace didud
