#include "engine/prefs/prefs_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <ctime>
#include <exception>
#include <filesystem>
#include <map>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "wal_checkpointer.h"

namespace didud {

namespace {

namespace fs = std::filesystem;

// How long a write waits for a lock held elsewhere (the background checkpoint now and then,
// another process recovering the WAL) before it gives up and is logged as failed.
constexpr auto kBusyPatience = std::chrono::seconds(2);

// SQLite's own busy wait sleeps at least a millisecond at a time; a background checkpoint holding
// the lock is usually done sooner than that.
int WaitBriefly(void*, int attempts) {
  constexpr auto kNap = std::chrono::microseconds(50);
  std::this_thread::sleep_for(kNap);
  return attempts < kBusyPatience / kNap;
}

// The WAL file keeps its largest size unless told otherwise; a burst of writes should not leave
// megabytes behind on a phone.
constexpr int kWalSizeLimit = 4 << 20;

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Damaged: the file is not ours to read and is set aside. Failed: the file may be fine but
// cannot be used right now (permissions, locks, I/O), so it is left where it is.
enum class OpenStatus { Ok, Damaged, Failed };

struct OpenResult {
  OpenStatus status = OpenStatus::Ok;
  std::string reason;
};

OpenResult Refusal(sqlite3* db, int rc, bool schemaMismatch) {
  int primary = rc & 0xff;
  bool damaged = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ||
                 (schemaMismatch && primary == SQLITE_ERROR);
  return {damaged ? OpenStatus::Damaged : OpenStatus::Failed,
          db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
}

Statement Prepare(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  return Statement(raw);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

// A null data pointer (an empty string_view) would bind SQL NULL instead of "".
void BindKey(sqlite3_stmt* statement, std::string_view key) {
  sqlite3_bind_text(statement, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()),
                    SQLITE_STATIC);
}

std::string Timestamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Renames the file and its companions to `<path>.corrupt-<local time>`, so a person can still
// open them together with sqlite3 and see what went wrong. Nothing is ever deleted.
bool MoveAside(const std::string& path, std::string& aside, std::string& error) {
  std::error_code ec;
  std::string base = path + ".corrupt-" + Timestamp();
  aside = base;
  for (int n = 2; fs::exists(aside, ec); ++n) aside = Format("{}-{}", base, n);
  fs::rename(path, aside, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  // A WAL left behind would be replayed into the fresh file, bringing the damage back.
  for (const char* companion : {"-wal", "-shm", "-journal"}) {
    std::string from = path + companion;
    if (!fs::exists(from, ec)) continue;
    fs::rename(from, aside + companion, ec);
    if (ec) {
      error = Format("{}: {}", from, ec.message());
      return false;
    }
  }
  return true;
}

}  // namespace

void PrefsBatch::SetInt(std::string_view key, int value) {
  writes_.push_back({std::string(key), value});
}

void PrefsBatch::DeleteKey(std::string_view key) {
  writes_.push_back({std::string(key), std::nullopt});
}

struct PrefsStore::Impl {
  Impl(PrefsDef d, AppLog& l) : def(std::move(d)), log(l) {}

  void Open();
  OpenResult TryOpen();
  OpenResult Load(sqlite3* db);
  OpenResult PrepareStatements(sqlite3* db);
  void Close();
  bool Write(std::string_view key, std::optional<int> value, std::string& error);
  bool WriteBatch(const std::vector<PrefsBatch::Write>& writes);
  void NoteWrite(bool ok, std::string_view key, const std::string& error);
  void CollectCheckpointError();

  PrefsDef def;
  AppLog& log;
  std::map<std::string, int, std::less<>> values;
  // Members go bottom-up: the checkpointer and the statements are gone before the db closes.
  Db db;  // null: memory only
  Statement upsert, erase, begin, commit, rollback;
  std::unique_ptr<WalCheckpointer> checkpointer;
  bool writesFailing = false;
  int lostWrites = 0;
};

void PrefsStore::Impl::Open() {
  if (def.path.empty()) {
    log.Error("prefs: no file given; keeping preferences in memory only");
    return;
  }
  fs::path parent = fs::path(def.path).parent_path();
  std::error_code ec;
  if (!parent.empty()) fs::create_directories(parent, ec);
  if (ec) {
    log.Error("prefs: cannot create the folder of {}: {}; keeping preferences in memory only",
              def.path, ec.message());
    return;
  }

  OpenResult result = TryOpen();
  if (result.status == OpenStatus::Damaged) {
    Close();
    values.clear();
    std::string aside, error;
    if (!MoveAside(def.path, aside, error)) {
      log.Error(
          "prefs: {} is unreadable ({}) and could not be moved aside to {} ({}); keeping "
          "preferences in memory only",
          def.path, result.reason, aside, error);
      return;
    }
    log.Error("prefs: {} was unreadable ({}); moved it aside to {} and started an empty store",
              def.path, result.reason, aside);
    result = TryOpen();
  }
  if (result.status != OpenStatus::Ok) {
    Close();
    log.Error("prefs: cannot use {} ({}); keeping preferences in memory only", def.path,
              result.reason);
    return;
  }

  checkpointer = std::make_unique<WalCheckpointer>(db.get(), def.path, def.checkpointFrames);
  if (!checkpointer->Running()) {
    // SQLite's own checkpoint stays on: writes hitch now and then but the WAL stays bounded.
    log.Warning("prefs: {}: {}", def.path, checkpointer->TakeError());
    checkpointer.reset();
  }
}

OpenResult PrefsStore::Impl::TryOpen() {
  sqlite3* raw = nullptr;
  int rc =
      sqlite3_open_v2(def.path.c_str(), &raw,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  db.reset(raw);
  if (rc != SQLITE_OK) return Refusal(raw, rc, false);
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_handler(raw, &WaitBriefly, nullptr);
  // Until the file has passed its checks, closing must not copy a WAL into it: a damaged file
  // is set aside with the bytes we found.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // Every check comes before the switch to WAL, which rewrites the header: a file refused
  // after that would no longer be the one we found.
  if (OpenResult loaded = Load(raw); loaded.status != OpenStatus::Ok) return loaded;

  Statement mode = Prepare(raw, "PRAGMA journal_mode=WAL", rc);
  if (rc == SQLITE_OK) rc = sqlite3_step(mode.get());
  if (rc != SQLITE_ROW) return Refusal(raw, rc, false);
  std::string journal = ColumnText(mode.get(), 0);
  mode.reset();
  // Other journal modes are just as durable against a kill, only slower; some file systems
  // cannot share the memory WAL needs.
  if (journal != "wal") log.Warning("prefs: {} runs in {} journal mode", def.path, journal);

  // NORMAL leaves syncing to checkpoints: a commit is in the OS before it returns, which is what
  // a killed process needs; only a power cut can lose the latest writes.
  std::string pragmas =
      Format("PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit={}", kWalSizeLimit);
  rc = sqlite3_exec(raw, pragmas.c_str(), nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_exec(raw,
                      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
                      "value INTEGER NOT NULL) WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) return Refusal(raw, rc, false);

  // A new file has its table only now.
  if (!upsert) {
    if (OpenResult prepared = PrepareStatements(raw); prepared.status != OpenStatus::Ok) {
      return prepared;
    }
  }
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return {};
}

// Reads the whole file now rather than failing at the first write: quick_check also visits the
// pages a read of the table skips (free pages, which the next write would reuse), and reading
// every row catches what no check can, a schema that is not ours.
OpenResult PrefsStore::Impl::Load(sqlite3* raw) {
  int rc;
  Statement check = Prepare(raw, "PRAGMA quick_check", rc);
  if (rc != SQLITE_OK) return Refusal(raw, rc, false);
  rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) return Refusal(raw, rc, false);
  std::string verdict = ColumnText(check.get(), 0);
  if (verdict != "ok") {
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // keep the log line one line
    return {OpenStatus::Damaged, "quick_check: " + verdict};
  }
  check.reset();

  Statement count = Prepare(raw, "SELECT count(*) FROM sqlite_master", rc);
  if (rc == SQLITE_OK) rc = sqlite3_step(count.get());
  if (rc != SQLITE_ROW) return Refusal(raw, rc, false);
  if (sqlite3_column_int(count.get(), 0) == 0) return {};  // a new, empty file

  Statement rows = Prepare(raw, "SELECT key, value FROM prefs", rc);
  if (rc != SQLITE_OK) return Refusal(raw, rc, true);
  std::map<std::string, int, std::less<>> loaded;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    sqlite3_stmt* row = rows.get();
    sqlite3_int64 value = sqlite3_column_int64(row, 1);
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT ||
        sqlite3_column_type(row, 1) != SQLITE_INTEGER || value < INT_MIN || value > INT_MAX) {
      return {OpenStatus::Damaged, "a row that is not a text key with a 32-bit integer value"};
    }
    loaded.emplace(ColumnText(row, 0), static_cast<int>(value));
  }
  if (rc != SQLITE_DONE) return Refusal(raw, rc, false);
  if (OpenResult prepared = PrepareStatements(raw); prepared.status != OpenStatus::Ok) {
    return prepared;
  }
  values = std::move(loaded);
  return {};
}

// Preparing only reads the schema, so a table named prefs without a unique key is refused
// (SQLITE_ERROR) before anything is written to the file.
OpenResult PrefsStore::Impl::PrepareStatements(sqlite3* raw) {
  struct {
    Statement& statement;
    const char* sql;
  } statements[] = {
      {upsert,
       "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
       "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
      {erase, "DELETE FROM prefs WHERE key = ?1"},
      {begin, "BEGIN IMMEDIATE"},
      {commit, "COMMIT"},
      {rollback, "ROLLBACK"},
  };
  for (auto& [statement, sql] : statements) {
    int rc;
    statement = Prepare(raw, sql, rc);
    if (rc != SQLITE_OK) return Refusal(raw, rc, true);
  }
  return {};
}

void PrefsStore::Impl::Close() {
  checkpointer.reset();
  for (Statement* statement : {&upsert, &erase, &begin, &commit, &rollback}) statement->reset();
  db.reset();
}

bool PrefsStore::Impl::Write(std::string_view key, std::optional<int> value, std::string& error) {
  sqlite3_stmt* statement = value ? upsert.get() : erase.get();
  BindKey(statement, key);
  if (value) sqlite3_bind_int(statement, 2, *value);
  int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) error = sqlite3_errmsg(db.get());
  sqlite3_reset(statement);
  return rc == SQLITE_DONE;
}

bool PrefsStore::Impl::WriteBatch(const std::vector<PrefsBatch::Write>& writes) {
  auto step = [this](sqlite3_stmt* statement, std::string& error) {
    int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db.get());
    sqlite3_reset(statement);
    return rc == SQLITE_DONE;
  };
  std::string error;
  if (!step(begin.get(), error)) {
    log.Error("prefs: cannot start a batch in {}: {}; nothing saved", def.path, error);
    return false;
  }
  const std::string* failedKey = nullptr;
  for (const PrefsBatch::Write& write : writes) {
    if (!Write(write.key, write.value, error)) {
      failedKey = &write.key;
      break;
    }
  }
  if (!failedKey && step(commit.get(), error)) return true;
  // Some errors (disk full, I/O) already rolled the transaction back; ROLLBACK would fail then.
  std::string ignored;
  if (!sqlite3_get_autocommit(db.get())) step(rollback.get(), ignored);
  if (failedKey) {
    log.Error("prefs: batch refused by {} at '{}': {}; nothing saved", def.path, *failedKey, error);
  } else {
    log.Error("prefs: batch refused by {}: {}; nothing saved", def.path, error);
  }
  return false;
}

// A full disk would otherwise log on every write; one line when it starts and one when it ends.
void PrefsStore::Impl::NoteWrite(bool ok, std::string_view key, const std::string& error) {
  if (ok && writesFailing) {
    log.Info("prefs: saving to {} works again; {} writes before this one were not saved", def.path,
             lostWrites);
    writesFailing = false;
    lostWrites = 0;
  } else if (!ok && !writesFailing) {
    log.Error("prefs: cannot save '{}' to {}: {}; it holds for this session only", key, def.path,
              error);
    writesFailing = true;
    lostWrites = 1;
  } else if (!ok) {
    ++lostWrites;
  }
}

void PrefsStore::Impl::CollectCheckpointError() {
  if (checkpointer && checkpointer->HasError()) {
    log.Warning("prefs: {}: {}", def.path, checkpointer->TakeError());
  }
}

PrefsStore::PrefsStore(PrefsDef def, AppLog& log)
    : impl_(std::make_unique<Impl>(std::move(def), log)) {
  impl_->Open();
}

PrefsStore::~PrefsStore() {
  impl_->CollectCheckpointError();
  impl_->checkpointer.reset();
  Flush();
  impl_->Close();
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = impl_->values.find(key);
  return it == impl_->values.end() ? defaultValue : it->second;
}

void PrefsStore::SetInt(std::string_view key, int value) {
  Impl& s = *impl_;
  s.CollectCheckpointError();
  if (auto it = s.values.find(key); it != s.values.end()) {
    it->second = value;
  } else {
    s.values.emplace(std::string(key), value);
  }
  if (!s.db) return;
  std::string error;
  s.NoteWrite(s.Write(key, value, error), key, error);
}

bool PrefsStore::HasKey(std::string_view key) const {
  return impl_->values.find(key) != impl_->values.end();
}

void PrefsStore::DeleteKey(std::string_view key) {
  Impl& s = *impl_;
  s.CollectCheckpointError();
  if (auto it = s.values.find(key); it != s.values.end()) s.values.erase(it);
  if (!s.db) return;
  std::string error;
  s.NoteWrite(s.Write(key, std::nullopt, error), key, error);
}

std::vector<std::string> PrefsStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(impl_->values.size());
  for (const auto& [key, value] : impl_->values) keys.push_back(key);
  return keys;
}

bool PrefsStore::Batch(const std::function<void(PrefsBatch&)>& writes) {
  Impl& s = *impl_;
  s.CollectCheckpointError();
  PrefsBatch batch;
  try {
    writes(batch);
  } catch (const std::exception& e) {
    s.log.Error("prefs: batch for {} abandoned: {}; nothing saved", s.def.path, e.what());
    return false;
  } catch (...) {
    s.log.Error("prefs: batch for {} abandoned by an exception; nothing saved", s.def.path);
    return false;
  }
  if (batch.writes_.empty()) return true;
  if (s.db && !s.WriteBatch(batch.writes_)) return false;
  for (PrefsBatch::Write& write : batch.writes_) {
    if (write.value) {
      s.values.insert_or_assign(std::move(write.key), *write.value);
    } else {
      s.values.erase(write.key);
    }
  }
  return true;
}

void PrefsStore::Flush() {
  Impl& s = *impl_;
  if (!s.db) return;
  s.CollectCheckpointError();
  std::unique_lock<std::mutex> pause;
  if (s.checkpointer) pause = s.checkpointer->Pause();
  // TRUNCATE also empties the WAL, so a copy of the database file alone is complete.
  int rc =
      sqlite3_wal_checkpoint_v2(s.db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    s.log.Warning("prefs: checkpoint of {} failed: {}", s.def.path, sqlite3_errmsg(s.db.get()));
  }
}

const std::string& PrefsStore::Path() const {
  return impl_->def.path;
}

}  // namespace didud
