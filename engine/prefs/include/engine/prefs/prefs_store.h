#pragma once
// Integer preferences (progress, unlocks, settings) kept in one SQLite file. Every value also
// lives in memory, so reads never touch the disk and writes pay only for the durable commit.
// The values in memory are the truth: a write the disk refuses (full, read-only) still holds,
// waits, and reaches the file together with the next write the disk takes.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace didud {

class AppLog;

/// Options for PrefsStore; copied, never kept.
struct PrefsDef {
  std::string path;  ///< the database file; its folder is created if missing
  /// WAL size in pages that wakes the background checkpoint; smaller keeps the WAL shorter.
  int checkpointFrames = 256;
  /// How often RetryPending goes back to a disk that refused the last write.
  std::chrono::milliseconds retryInterval = std::chrono::seconds(5);
  /// The SQLite VFS to open the file through; empty for SQLite's default.
  std::string vfs{};
};

/// Writes collected during PrefsStore::Batch; none reaches the store before the callback returns.
class PrefsBatch {
 public:
  void SetInt(std::string_view key, int value);
  void DeleteKey(std::string_view key);

 private:
  friend class PrefsStore;
  struct Write {
    std::string key;
    std::optional<int> value;  // none: delete the key
  };
  PrefsBatch() = default;
  std::vector<Write> writes_;
};

/// Main thread only. Never throws: trouble with the file is logged and the store carries on,
/// keeping in memory what the disk does not take.
class PrefsStore {
 public:
  /// Opens or creates the file; a damaged one is moved aside (kept) and an empty store started.
  /// A file that can be read but not written is read, and writing is tried again later. Each
  /// value is stored with a checksum: one that fails reads as never saved, is logged with its
  /// key, and its row moves to the table prefs_damaged. A file from before checksums gets them
  /// where it lies.
  /// `log` must outlive the store.
  PrefsStore(PrefsDef def, AppLog& log);
  /// Saves what is still waiting if the disk takes it, checkpoints, so the database file alone
  /// holds every value, and closes.
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  int GetInt(std::string_view key, int defaultValue) const;
  int GetInt(std::string_view key) const { return GetInt(key, 0); }
  /// Takes effect at once. Survives the process being killed once it returns, unless the disk
  /// refuses it: then it waits (see Saving) and is saved with the next write the disk takes.
  void SetInt(std::string_view key, int value);
  bool HasKey(std::string_view key) const;
  /// Durable like SetInt.
  void DeleteKey(std::string_view key);
  /// Sorted by byte value; for tools, tests and the state dump.
  std::vector<std::string> Keys() const;
  /// All-or-nothing: the writes made through the batch reach the file together, durably, or
  /// wait together. Returns false, changing nothing, if the callback throws.
  bool Batch(const std::function<void(PrefsBatch&)>& writes);
  /// Called every frame: when writes are waiting, or the file could only be read, tries the
  /// disk again once `retryInterval` has passed since the last try. Otherwise nearly free.
  void RetryPending();
  /// Empty while every value is saved; else why the last write failed, in a player's words
  /// ("the disk is full", "the folder is read-only").
  const std::string& SaveProblem() const;
  /// Copies the WAL back into the database file now; blocks for a few milliseconds.
  void Flush();
  const std::string& Path() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace didud
