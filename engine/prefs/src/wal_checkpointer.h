#pragma once
// Copies the WAL back into the database file on a thread and connection of its own, so the
// write that happens to fill the WAL never pays for the copy and its disk syncs (milliseconds,
// at times hundreds of them).

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace didud {

class WalCheckpointer {
 public:
  /// Replaces SQLite's automatic checkpoint on `writer`, which must outlive this object.
  /// If the second connection cannot be opened, Running() is false, TakeError() says why and
  /// `writer` keeps SQLite's own checkpoint. `vfs` is the writer's VFS (null: the default).
  WalCheckpointer(sqlite3* writer, const std::string& path, int checkpointFrames, const char* vfs);
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  bool Running() const { return thread_.joinable(); }
  /// Holds off background checkpoints while the lock lives: SQLite refuses a second one at once.
  std::unique_lock<std::mutex> Pause() { return std::unique_lock<std::mutex>(checkpointMutex_); }
  /// The thread cannot use the log; the main thread collects its failures here. Cheap to poll.
  bool HasError() const { return hasError_.load(std::memory_order_relaxed); }
  std::string TakeError();

 private:
  static int OnCommit(void* self, sqlite3* db, const char* name, int frames);
  void Request();
  void Run();

  sqlite3* writer_;
  sqlite3* checkpointDb_ = nullptr;
  int frames_;
  int restartFrames_ = 1 << 30;  // the WAL's size, in frames, past which a RESTART is due
  std::thread thread_;

  std::mutex wakeMutex_;
  std::condition_variable wake_;
  std::atomic<bool> wanted_ = false;
  std::atomic<int> walFrames_ = 0;       // as of the latest commit
  std::atomic<int64_t> lastCommit_ = 0;  // steady clock ticks of the latest commit
  bool stop_ = false;                    // guarded by wakeMutex_

  std::mutex checkpointMutex_;

  std::mutex errorMutex_;
  std::string error_;
  std::atomic<bool> hasError_ = false;
};

}  // namespace didud
