#pragma once
// Integer preferences (progress, unlocks, settings) kept in one SQLite file. Every value also
// lives in memory, so reads never touch the disk and writes pay only for the durable commit.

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
/// in memory only if the file cannot be used at all.
class PrefsStore {
 public:
  /// Opens or creates the file; a damaged one is moved aside (kept) and an empty store started.
  /// `log` must outlive the store.
  PrefsStore(PrefsDef def, AppLog& log);
  /// Checkpoints, so the database file alone holds every value, and closes.
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  int GetInt(std::string_view key, int defaultValue) const;
  int GetInt(std::string_view key) const { return GetInt(key, 0); }
  /// Survives the process being killed once it returns. If the disk refuses the write, the
  /// failure is logged and the value still holds for the rest of this session.
  void SetInt(std::string_view key, int value);
  bool HasKey(std::string_view key) const;
  /// Durable like SetInt.
  void DeleteKey(std::string_view key);
  /// Sorted by byte value; for tools, tests and the state dump.
  std::vector<std::string> Keys() const;
  /// All-or-nothing: the writes made through the batch land together, durably, or not at all.
  /// Returns false, changing nothing, if the callback throws or the disk refuses any write.
  bool Batch(const std::function<void(PrefsBatch&)>& writes);
  /// Copies the WAL back into the database file now; blocks for a few milliseconds.
  void Flush();
  const std::string& Path() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace didud
