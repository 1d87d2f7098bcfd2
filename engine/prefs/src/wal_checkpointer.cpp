#include "wal_checkpointer.h"

#include <sqlite3.h>

#include <algorithm>

#include "engine/core/format.h"

namespace didud {

namespace {

// A PASSIVE checkpoint lets the writer go on, so under an unbroken stream of writes it never
// catches up with the end of the WAL, SQLite never starts the WAL over, and the file grows
// without bound (800 MB after 200k back-to-back writes). Past this many times the wake-up size,
// a RESTART checkpoint holds the writer off until the WAL can start over. That stall lasts as
// long as the disk takes to sync (1 to 400 ms measured), so the limit is set where only a loop
// of thousands of writes with no pause in between can reach it; a game never writes like that.
constexpr int kRestartFactor = 32;

}  // namespace

WalCheckpointer::WalCheckpointer(sqlite3* writer, const std::string& path, int checkpointFrames,
                                 const char* vfs)
    : writer_(writer), frames_(std::max(1, checkpointFrames)) {
  int rc = sqlite3_open_v2(path.c_str(), &checkpointDb_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, vfs);
  // A fresh connection does not know the file is in WAL mode until it has read it, and until
  // then a checkpoint on it silently does nothing.
  if (rc == SQLITE_OK) {
    rc = sqlite3_exec(checkpointDb_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  }
  // Waits for the writer lock only in a RESTART; the writer holds it for one commit at a time.
  if (rc == SQLITE_OK) rc = sqlite3_busy_timeout(checkpointDb_, 1000);
  if (rc != SQLITE_OK) {
    error_ = Format("cannot open a second connection: {}", sqlite3_errmsg(checkpointDb_));
    hasError_ = true;
    sqlite3_close_v2(checkpointDb_);
    checkpointDb_ = nullptr;
    return;
  }
  sqlite3_wal_hook(writer_, &WalCheckpointer::OnCommit, this);
  thread_ = std::thread([this] { Run(); });
}

WalCheckpointer::~WalCheckpointer() {
  if (!thread_.joinable()) return;
  sqlite3_wal_hook(writer_, nullptr, nullptr);
  {
    std::lock_guard<std::mutex> lock(wakeMutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
  sqlite3_close_v2(checkpointDb_);
}

std::string WalCheckpointer::TakeError() {
  std::lock_guard<std::mutex> lock(errorMutex_);
  hasError_ = false;
  return std::move(error_);
}

// Runs inside the writer's commit, on the main thread: it must stay a few nanoseconds long.
int WalCheckpointer::OnCommit(void* self, sqlite3*, const char*, int frames) {
  auto* checkpointer = static_cast<WalCheckpointer*>(self);
  checkpointer->walFrames_.store(frames, std::memory_order_relaxed);
  if (frames >= checkpointer->frames_) checkpointer->Request();
  return SQLITE_OK;
}

void WalCheckpointer::Request() {
  if (wanted_.exchange(true)) return;
  // Taking the mutex orders the flag before the waiter's check, so the wake-up cannot be lost.
  { std::lock_guard<std::mutex> lock(wakeMutex_); }
  wake_.notify_one();
}

void WalCheckpointer::Run() {
  std::unique_lock<std::mutex> lock(wakeMutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || wanted_.load(); });
    if (stop_) return;
    // Cleared before the checkpoint starts: a commit landing during it asks for another one.
    wanted_ = false;
    lock.unlock();
    int rc;
    {
      std::lock_guard<std::mutex> pause(checkpointMutex_);
      // PASSIVE never waits for the writer, so main-thread commits go on while pages are copied.
      bool restart = walFrames_.load(std::memory_order_relaxed) >= frames_ * kRestartFactor;
      rc = sqlite3_wal_checkpoint_v2(
          checkpointDb_, nullptr, restart ? SQLITE_CHECKPOINT_RESTART : SQLITE_CHECKPOINT_PASSIVE,
          nullptr, nullptr);
    }
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED) {
      std::lock_guard<std::mutex> errorLock(errorMutex_);
      error_ = Format("background checkpoint failed: {}", sqlite3_errstr(rc));
      hasError_ = true;
    }
    lock.lock();
  }
}

}  // namespace didud
