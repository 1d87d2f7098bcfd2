#include "prefs_file.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "value_checksum.h"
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

// Pages of 512 bytes, SQLite's smallest: see UseSmallPages.
constexpr int kPageSize = 512;

// The WAL file keeps its largest size unless told otherwise; a burst of writes should not leave
// megabytes behind on a phone.
constexpr int kWalSizeLimit = 4 << 20;

const char* VfsName(const PrefsDef& def) {
  return def.vfs.empty() ? nullptr : def.vfs.c_str();
}

sqlite3_stmt* PrepareRaw(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  return raw;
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

bool IsDamage(int rc, bool schemaMismatch) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ||
         (schemaMismatch && primary == SQLITE_ERROR);
}

OpenResult Refusal(sqlite3* db, int rc, const std::string& path, bool schemaMismatch = false) {
  Trouble trouble = DescribeFailure(db, rc, path);
  if (!IsDamage(rc, schemaMismatch)) return {OpenStatus::Unwritable, trouble};
  bool foreign = (rc & 0xff) == SQLITE_ERROR;
  if (foreign) trouble.cause = "the file holds another program's data";
  return {OpenStatus::Damaged, trouble, foreign};
}

// The rows' own checksums, as SQL sees them: -1, which no CRC-32 is, for a row that is not a
// text key with a 32-bit value, so such a row never passes.
void ChecksumFunction(sqlite3_context* context, int, sqlite3_value** args) {
  sqlite3_int64 value = sqlite3_value_int64(args[1]);
  if (sqlite3_value_type(args[0]) != SQLITE_TEXT || sqlite3_value_type(args[1]) != SQLITE_INTEGER ||
      value < INT_MIN || value > INT_MAX) {
    sqlite3_result_int64(context, -1);
    return;
  }
  auto* key = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
  std::string_view text(key ? key : "", static_cast<size_t>(sqlite3_value_bytes(args[0])));
  sqlite3_result_int64(context, ValueChecksum(text, static_cast<int>(value)));
}

// Reads the whole file now rather than failing at the first write: quick_check also visits the
// pages a read of the table skips (free pages, which the next write would reuse), and reading
// every row catches what no check can, a schema that is not ours. A row whose checksum fails is
// left out, as if never written, and reported.
OpenResult Load(sqlite3* db, const std::string& path, PrefsValues& values, LoadReport& report) {
  struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
  };
  using Query = std::unique_ptr<sqlite3_stmt, Finalize>;
  report = {};
  int rc;
  Query check(PrepareRaw(db, "PRAGMA quick_check", rc));
  if (rc == SQLITE_OK) rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) return Refusal(db, rc, path);
  std::string verdict = ColumnText(check.get(), 0);
  if (verdict != "ok") {
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // keep the log line one line
    return {OpenStatus::Damaged, {"the file is damaged", "quick_check: " + verdict}};
  }
  check.reset();

  Query count(PrepareRaw(db, "SELECT count(*) FROM sqlite_master", rc));
  if (rc == SQLITE_OK) rc = sqlite3_step(count.get());
  if (rc != SQLITE_ROW) return Refusal(db, rc, path);
  report.fresh = sqlite3_column_int(count.get(), 0) == 0;
  if (report.fresh) {
    values.clear();
    return {};
  }

  Query columns(PrepareRaw(
      db, "SELECT count(*) FROM pragma_table_info('prefs') WHERE name = 'checksum'", rc));
  if (rc == SQLITE_OK) rc = sqlite3_step(columns.get());
  if (rc != SQLITE_ROW) return Refusal(db, rc, path);
  report.checksummed = sqlite3_column_int(columns.get(), 0) == 1;

  Query rows(PrepareRaw(db,
                        report.checksummed ? "SELECT key, value, checksum FROM prefs"
                                           : "SELECT key, value, NULL FROM prefs",
                        rc));
  if (rc != SQLITE_OK) return Refusal(db, rc, path, true);
  PrefsValues loaded;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    sqlite3_stmt* row = rows.get();
    std::string key = ColumnText(row, 0);
    sqlite3_int64 value = sqlite3_column_int64(row, 1);
    bool whole = sqlite3_column_type(row, 0) == SQLITE_TEXT &&
                 sqlite3_column_type(row, 1) == SQLITE_INTEGER && value >= INT_MIN &&
                 value <= INT_MAX;
    bool checked = !report.checksummed ||
                   (whole && sqlite3_column_type(row, 2) == SQLITE_INTEGER &&
                    sqlite3_column_int64(row, 2) == ValueChecksum(key, static_cast<int>(value)));
    if (whole && checked) {
      loaded.emplace(std::move(key), static_cast<int>(value));
    } else {
      report.damaged.push_back(Format("'{}' (it reads {})", key, ColumnText(row, 1)));
    }
  }
  if (rc != SQLITE_DONE) return Refusal(db, rc, path);
  values = std::move(loaded);
  return {};
}

void LogDamagedRows(AppLog& log, const std::string& path, const LoadReport& report,
                    const char* kept) {
  for (const std::string& row : report.damaged) {
    log.Error("prefs: the value of {} in {} fails its checksum; it reads as never saved, and {}",
              row, path, kept);
  }
}

// "file:" URIs keep '?', '#' and '%' in a path from being read as their parts.
std::string FileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '?' || c == '#' || c == '%') {
      uri += Format("%{}{}", "0123456789ABCDEF"[(c >> 4) & 0xf], "0123456789ABCDEF"[c & 0xf]);
    } else {
      uri += c;
    }
  }
  return uri + "?" + query;
}

// Read-only first, which still sees what a WAL beside the file holds. A folder that is
// read-only too leaves SQLite no room for the WAL's shared memory; "immutable" then reads the
// database file alone.
constexpr const char* kReadOnlyQueries[] = {"mode=ro", "immutable=1"};

// SQLite's handle even when the open fails (for its message); the caller closes it.
sqlite3* OpenReadOnly(const PrefsDef& def, const char* query, int& rc) {
  sqlite3* raw = nullptr;
  rc = sqlite3_open_v2(FileUri(def.path, query).c_str(), &raw,
                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, VfsName(def));
  return raw;
}

std::string Timestamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

void PrefsFile::CloseDb::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}

void PrefsFile::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

PrefsFile::PrefsFile(std::string path, AppLog& log) : path_(std::move(path)), log_(log) {}

OpenResult PrefsFile::Open(const PrefsDef& def, AppLog& log, std::unique_ptr<PrefsFile>& file,
                           PrefsValues& values) {
  file.reset();
  std::unique_ptr<PrefsFile> opened(new PrefsFile(def.path, log));
  OpenResult result = opened->OpenForWriting(def, values);
  if (result.status != OpenStatus::Ok) return result;

  opened->checkpointer_ = std::make_unique<WalCheckpointer>(opened->db_.get(), def.path,
                                                            def.checkpointFrames, VfsName(def));
  if (!opened->checkpointer_->Running()) {
    // SQLite's own checkpoint stays on: writes hitch now and then but the WAL stays bounded.
    log.Warning("prefs: {}: {}", def.path, opened->checkpointer_->TakeError());
    opened->checkpointer_.reset();
  }
  file = std::move(opened);
  return result;
}

OpenResult PrefsFile::OpenForWriting(const PrefsDef& def, PrefsValues& values) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path_.c_str(), &raw,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           VfsName(def));
  db_.reset(raw);
  if (rc != SQLITE_OK) {
    OpenResult refused = Refusal(raw, rc, path_);
    std::error_code ec;
    // Nothing of ours can be in a folder where the file should be; it goes aside like a damaged
    // file, and the store starts afresh in its place.
    if (fs::is_directory(path_, ec)) refused.status = OpenStatus::Damaged;
    return refused;
  }
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_handler(raw, &WaitBriefly, nullptr);
  // Until the file has passed its checks, closing must not copy a WAL into it: a damaged file
  // is set aside with the bytes we found.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_create_function_v2(raw, "didud_checksum", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                             &ChecksumFunction, nullptr, nullptr, nullptr);

  // Every check comes before the switch to WAL, which rewrites the header: a file refused
  // after that would no longer be the one we found.
  LoadReport report;
  if (OpenResult loaded = Load(raw, path_, values, report); loaded.status != OpenStatus::Ok) {
    return loaded;
  }
  // Preparing only reads the schema, so a table named prefs without a unique key is refused
  // (SQLITE_ERROR) here, before anything is written to the file.
  if (!report.fresh) {
    Statement probe(PrepareRaw(
        raw, "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO NOTHING", rc));
    if (rc != SQLITE_OK) return Refusal(raw, rc, path_, true);
  }
  // SQLite opens a file it may not write read-only, without a word; reading it is all it is
  // good for then.
  if (sqlite3_db_readonly(raw, "main") == 1) return Refusal(raw, SQLITE_READONLY, path_);

  UseSmallPages(report.fresh);

  Statement mode(PrepareRaw(raw, "PRAGMA journal_mode=WAL", rc));
  if (rc == SQLITE_OK) rc = sqlite3_step(mode.get());
  if (rc != SQLITE_ROW) return Refusal(raw, rc, path_);
  std::string journal = ColumnText(mode.get(), 0);
  mode.reset();
  // Other journal modes are just as durable against a kill, only slower; some file systems
  // cannot share the memory WAL needs.
  if (journal != "wal") log_.Warning("prefs: {} runs in {} journal mode", path_, journal);

  // NORMAL leaves syncing to checkpoints: a commit is in the OS before it returns, which is what
  // a killed process needs; only a power cut can lose the latest writes.
  std::string pragmas =
      Format("PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit={}", kWalSizeLimit);
  rc = sqlite3_exec(raw, pragmas.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Refusal(raw, rc, path_);
  if (OpenResult shaped = ShapeTable(report); shaped.status != OpenStatus::Ok) return shaped;
  LogDamagedRows(log_, path_, report, "the row is kept in the table prefs_damaged");
  if (OpenResult prepared = PrepareStatements(); prepared.status != OpenStatus::Ok) {
    return prepared;
  }
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return {};
}

// Every write adds a page to the WAL, and while writes come back to back nothing can start the
// WAL over: small pages keep that growth to half a kilobyte a write (4 KB pages made 410 MB of
// WAL in 100,000 writes). A new file takes them from the start; one from before is rebuilt with
// them, which only a journal other than the WAL allows. If that fails (a full disk), the file
// goes on as it is.
void PrefsFile::UseSmallPages(bool fresh) {
  sqlite3* db = db_.get();
  if (fresh) {
    sqlite3_exec(db, Format("PRAGMA page_size={}", kPageSize).c_str(), nullptr, nullptr, nullptr);
    return;
  }
  int rc;
  Statement size(PrepareRaw(db, "PRAGMA page_size", rc));
  if (rc != SQLITE_OK || sqlite3_step(size.get()) != SQLITE_ROW ||
      sqlite3_column_int(size.get(), 0) <= kPageSize) {
    return;
  }
  size.reset();
  std::string rebuild =
      Format("PRAGMA journal_mode=DELETE; PRAGMA page_size={}; VACUUM", kPageSize);
  rc = sqlite3_exec(db, rebuild.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    log_.Warning("prefs: {} keeps its larger pages: {}", path_, Describe(rc).Text());
  }
}

// A new file gets its table; a file from before checksums gets the column, filled, in place;
// rows that fail their checksum move to a table of their own, where a person can still look at
// them and the next write of their key cannot overwrite them. All or nothing.
OpenResult PrefsFile::ShapeTable(const LoadReport& report) {
  std::string sql;
  if (report.fresh) {
    sql +=
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL, checksum "
        "INTEGER) WITHOUT ROWID;";
  } else if (!report.checksummed) {
    sql +=
        "ALTER TABLE prefs ADD COLUMN checksum INTEGER;"
        "UPDATE prefs SET checksum = didud_checksum(key, value);";
  }
  if (!report.damaged.empty()) {
    sql +=
        "CREATE TABLE IF NOT EXISTS prefs_damaged(key, value, checksum, found TEXT, "
        "UNIQUE(key, value, checksum));"
        "INSERT OR IGNORE INTO prefs_damaged SELECT key, value, checksum, datetime('now') "
        "FROM prefs WHERE checksum IS NOT didud_checksum(key, value);"
        "DELETE FROM prefs WHERE checksum IS NOT didud_checksum(key, value);";
  }
  if (sql.empty()) return {};
  int rc = sqlite3_exec(db_.get(), ("BEGIN IMMEDIATE;" + sql + "COMMIT").c_str(), nullptr, nullptr,
                        nullptr);
  if (rc == SQLITE_OK) {
    if (!report.fresh && !report.checksummed) {
      log_.Info("prefs: {} now keeps a checksum beside every value", path_);
    }
    return {};
  }
  OpenResult refused = Refusal(db_.get(), rc, path_);
  if (!sqlite3_get_autocommit(db_.get())) {
    sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  }
  return refused;
}

OpenResult PrefsFile::PrepareStatements() {
  struct {
    Statement& statement;
    const char* sql;
  } statements[] = {
      {upsert_,
       "INSERT INTO prefs(key, value, checksum) VALUES(?1, ?2, ?3) "
       "ON CONFLICT(key) DO UPDATE SET value = excluded.value, checksum = excluded.checksum"},
      {erase_, "DELETE FROM prefs WHERE key = ?1"},
      {begin_, "BEGIN IMMEDIATE"},
      {commit_, "COMMIT"},
      {rollback_, "ROLLBACK"},
  };
  for (auto& [statement, sql] : statements) {
    int rc;
    statement.reset(PrepareRaw(db_.get(), sql, rc));
    if (rc != SQLITE_OK) return Refusal(db_.get(), rc, path_, true);
  }
  return {};
}

OpenResult PrefsFile::Read(const PrefsDef& def, AppLog& log, PrefsValues& values, bool& complete) {
  complete = true;
  std::error_code ec;
  if (!fs::exists(def.path, ec) && !fs::is_symlink(def.path, ec)) {
    values.clear();
    return {};
  }
  OpenResult result;
  for (const char* query : kReadOnlyQueries) {
    int rc = SQLITE_OK;
    Db db(OpenReadOnly(def, query, rc));
    sqlite3* raw = db.get();
    if (rc == SQLITE_OK) {
      sqlite3_extended_result_codes(raw, 1);
      LoadReport report;
      result = Load(raw, def.path, values, report);
      if (result.status == OpenStatus::Ok) {
        LogDamagedRows(log, def.path, report, "the row stays in the file as it is");
      }
    } else {
      result = Refusal(raw, rc, def.path);
    }
    if (result.status != OpenStatus::Unwritable) {
      complete = query[0] == 'm' || fs::file_size(def.path + "-wal", ec) == 0 || ec;
      return result;
    }
  }
  return result;
}

PrefsValues PrefsFile::Salvage(const PrefsDef& def) {
  PrefsValues salvaged;
  for (const char* query : kReadOnlyQueries) {
    int rc = SQLITE_OK;
    Db db(OpenReadOnly(def, query, rc));
    if (rc != SQLITE_OK) continue;
    sqlite3* raw = db.get();
    // Lets SQLite read a file shorter than its header says, up to where it ends.
    sqlite3_exec(raw, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
    // Each pass stops at the first page it cannot read; walking in from both ends gets
    // everything but what lies on the damaged pages.
    for (const char* sql : {"SELECT key, value, checksum FROM prefs ORDER BY key",
                            "SELECT key, value, checksum FROM prefs ORDER BY key DESC",
                            "SELECT key, value, NULL FROM prefs ORDER BY key",
                            "SELECT key, value, NULL FROM prefs ORDER BY key DESC"}) {
      bool checksummed = std::string_view(sql).find("checksum") != std::string_view::npos;
      Statement rows(PrepareRaw(raw, sql, rc));
      if (rc != SQLITE_OK) continue;
      while (sqlite3_step(rows.get()) == SQLITE_ROW) {
        sqlite3_stmt* row = rows.get();
        sqlite3_int64 value = sqlite3_column_int64(row, 1);
        std::string key = ColumnText(row, 0);
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT ||
            sqlite3_column_type(row, 1) != SQLITE_INTEGER || value < INT_MIN || value > INT_MAX ||
            (checksummed &&
             sqlite3_column_int64(row, 2) != ValueChecksum(key, static_cast<int>(value)))) {
          continue;
        }
        salvaged.emplace(std::move(key), static_cast<int>(value));
      }
    }
    if (!salvaged.empty()) break;
  }
  return salvaged;
}

PrefsFile::~PrefsFile() {
  checkpointer_.reset();
  for (Statement* statement : {&upsert_, &erase_, &begin_, &commit_, &rollback_}) {
    statement->reset();
  }
  db_.reset();
}

Trouble PrefsFile::Describe(int rc) const {
  return DescribeFailure(db_.get(), rc, path_);
}

bool PrefsFile::Step(sqlite3_stmt* statement, Trouble& trouble) {
  int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) trouble = Describe(rc);
  sqlite3_reset(statement);
  return rc == SQLITE_DONE;
}

bool PrefsFile::Write(const PrefsWrite& write, Trouble& trouble) {
  sqlite3_stmt* statement = write.value ? upsert_.get() : erase_.get();
  BindKey(statement, write.key);
  if (write.value) {
    sqlite3_bind_int(statement, 2, *write.value);
    sqlite3_bind_int64(statement, 3, ValueChecksum(write.key, *write.value));
  }
  return Step(statement, trouble);
}

bool PrefsFile::WriteAll(const std::vector<PrefsWrite>& writes, Trouble& trouble,
                         std::string& failedKey) {
  failedKey.clear();
  if (!Step(begin_.get(), trouble)) return false;
  for (const PrefsWrite& write : writes) {
    if (!Write(write, trouble)) {
      failedKey = write.key;
      break;
    }
  }
  if (failedKey.empty() && Step(commit_.get(), trouble)) return true;
  // Some errors (disk full, I/O) already rolled the transaction back; ROLLBACK would fail then.
  Trouble ignored;
  if (!sqlite3_get_autocommit(db_.get())) Step(rollback_.get(), ignored);
  return false;
}

void PrefsFile::Checkpoint() {
  std::unique_lock<std::mutex> pause;
  if (checkpointer_) pause = checkpointer_->Pause();
  // TRUNCATE also empties the WAL, so a copy of the database file alone is complete.
  int rc =
      sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    log_.Warning("prefs: checkpoint of {} failed: {}", path_, Describe(rc).Text());
  }
}

std::string PrefsFile::TakeCheckpointError() {
  return checkpointer_ && checkpointer_->HasError() ? checkpointer_->TakeError() : std::string();
}

std::string AsideName(const std::string& path) {
  std::error_code ec;
  std::string base = path + ".corrupt-" + Timestamp();
  std::string aside = base;
  for (int n = 2; fs::exists(aside, ec); ++n) aside = Format("{}-{}", base, n);
  return aside;
}

bool ForeignWalBeside(const std::string& path) {
  std::ifstream wal(path + "-wal", std::ios::binary);
  unsigned char magic[4] = {};
  if (!wal.read(reinterpret_cast<char*>(magic), sizeof magic)) return false;  // none, or empty
  // Big-endian 0x377f0682 or 0x377f0683, by the byte order of the WAL's checksums.
  return !(magic[0] == 0x37 && magic[1] == 0x7f && magic[2] == 0x06 &&
           (magic[3] == 0x82 || magic[3] == 0x83));
}

std::error_code MoveAside(const std::string& path, std::string& aside) {
  std::error_code ec;
  aside = AsideName(path);
  fs::rename(path, aside, ec);
  if (ec) return ec;
  // A WAL left behind would be replayed into the fresh file, bringing the damage back.
  for (const char* companion : {"-wal", "-shm", "-journal"}) {
    std::string from = path + companion;
    if (!fs::exists(from, ec)) continue;
    fs::rename(from, aside + companion, ec);
    if (ec) return ec;
  }
  return {};
}

}  // namespace didud
