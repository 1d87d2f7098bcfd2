#include "wal_checkpointer.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>

#include "engine/core/format.h"

namespace didud {

namespace {

using Clock = std::chrono::steady_clock;

// A PASSIVE checkpoint never holds the writer up, but under an unbroken stream of writes it
// never catches up with the end of the WAL either, so SQLite cannot start the WAL over and the
// file grows by a page a write until the writer pauses; the first pause (a frame's gap is ample)
// lets the WAL start over. Only a loop that writes without pause past this size, far beyond what
// a game does (100,000 back-to-back writes make 54 MB), meets a RESTART checkpoint, which holds
// the writer off until the WAL can start over: as long as two disk syncs take.
constexpr sqlite3_int64 kRestartWalBytes = sqlite3_int64{128} << 20;
constexpr int kWalFrameHeader = 24;

// A checkpoint syncs the WAL and the database file, and on ext4 a write that lands while a sync
// of its file runs can wait for that sync: measured up to 13 ms. So a checkpoint starts only once
// the writer has been quiet this long, which the gap between two frames always gives; in a burst
// it could not have caught up with the writer anyway.
constexpr auto kQuiet = std::chrono::milliseconds(2);

}  // namespace

WalCheckpointer::WalCheckpointer(sqlite3* writer, const std::string& path, int checkpointFrames,
                                 const char* vfs)
    : writer_(writer), frames_(std::max(1, checkpointFrames)) {
  sqlite3_stmt* pageSize = nullptr;
  if (sqlite3_prepare_v2(writer_, "PRAGMA page_size", -1, &pageSize, nullptr) == SQLITE_OK &&
      sqlite3_step(pageSize) == SQLITE_ROW) {
    restartFrames_ =
        static_cast<int>(kRestartWalBytes / (sqlite3_column_int64(pageSize, 0) + kWalFrameHeader));
  }
  sqlite3_finalize(pageSize);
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
  checkpointer->lastCommit_.store(Clock::now().time_since_epoch().count(),
                                  std::memory_order_relaxed);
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
    // Waits for a quiet moment, unless the WAL has grown so long that it must start over now.
    for (;;) {
      auto quietSince = Clock::time_point(Clock::duration(lastCommit_.load()));
      bool overdue = walFrames_.load(std::memory_order_relaxed) >= restartFrames_;
      if (overdue || Clock::now() - quietSince >= kQuiet) break;
      if (wake_.wait_until(lock, quietSince + kQuiet, [this] { return stop_; })) return;
    }
    // Cleared before the checkpoint starts: a commit landing during it asks for another one.
    wanted_ = false;
    lock.unlock();
    int rc;
    {
      std::lock_guard<std::mutex> pause(checkpointMutex_);
      // PASSIVE never waits for the writer, so main-thread commits go on while pages are copied.
      rc = sqlite3_wal_checkpoint_v2(checkpointDb_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                     nullptr);
      // Right after a PASSIVE one, a RESTART has only the writes made meanwhile left to copy.
      if (rc == SQLITE_OK && walFrames_.load(std::memory_order_relaxed) >= restartFrames_) {
        rc = sqlite3_wal_checkpoint_v2(checkpointDb_, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr,
                                       nullptr);
      }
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
