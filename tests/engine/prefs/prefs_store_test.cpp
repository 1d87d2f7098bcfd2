#include "engine/prefs/prefs_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/prefs/disk_fault.h"
#include "engine/runtime/headless_runtime.h"
#include "support/db_file.h"

extern char** environ;

namespace didud {
namespace {

namespace fs = std::filesystem;

using Values = std::map<std::string, int>;

// The engine's temporary folder, with a path that composes with fs::path.
class ScratchDir {
 public:
  fs::path Path() const { return dir_.Path(); }

 private:
  TempDir dir_;
};

using test::ReadFile;
using test::RunSql;
using test::WriteFile;

// Stands in for a disk that refuses one particular write (the store's table is called prefs).
void RefuseKey(const fs::path& path, const std::string& key) {
  RunSql(path, Format("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = '{}' "
                      "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END",
                      key));
}

// What the database file holds on its own, without its WAL; empty if it cannot be read (yet).
std::optional<Values> ValuesInMainFile(const fs::path& file, const fs::path& scratch) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(scratch.string() + suffix, ec);
  fs::copy_file(file, scratch, ec);
  if (ec) return std::nullopt;
  sqlite3* db = nullptr;
  std::optional<Values> values;
  sqlite3_stmt* rows = nullptr;
  if (sqlite3_open(scratch.c_str(), &db) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &rows, nullptr) == SQLITE_OK) {
    values.emplace();
    int rc;
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
      (*values)[reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))] =
          sqlite3_column_int(rows, 1);
    }
    if (rc != SQLITE_DONE) values.reset();
  }
  sqlite3_finalize(rows);
  sqlite3_close(db);
  return values;
}

void ExpectHolds(const PrefsStore& store, const Values& expected) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : expected) {
    keys.push_back(key);
    EXPECT_TRUE(store.HasKey(key)) << '"' << key << '"';
    EXPECT_EQ(store.GetInt(key, -1), value) << '"' << key << '"';
  }
  EXPECT_EQ(store.Keys(), keys);
}

// A disk fault on one file for as long as it lives.
class ScopedDiskFault {
 public:
  ScopedDiskFault(const std::string& path, DiskFault fault) : path_(path) {
    SetDiskFault(path, fault);
  }
  ~ScopedDiskFault() { SetDiskFault(path_, DiskFault::None); }
  ScopedDiskFault(const ScopedDiskFault&) = delete;
  ScopedDiskFault& operator=(const ScopedDiskFault&) = delete;

 private:
  std::string path_;
};

// One case of a loop of them: a folder and a quiet log of its own, a disk that fails when a
// ScopedDiskFault says so, and refused writes retried at once.
struct FaultyDiskCase {
  FaultyDiskCase() { log.SetSink(nullptr); }
  ScratchDir dir;
  AppLog log;
  PrefsDef def{.path = (dir.Path() / "prefs.sqlite3").string(),
               .retryInterval = std::chrono::milliseconds(0),
               .vfs = DiskFaultVfs()};
};

class PrefsStoreTest : public ::testing::Test {
 protected:
  PrefsStoreTest() { log.SetSink(nullptr); }
  fs::path File() const { return dir.Path() / "prefs.sqlite3"; }
  PrefsDef Def() const { return {.path = File().string()}; }

  ScratchDir dir;
  AppLog log;
};

TEST_F(PrefsStoreTest, ValuesRoundTripAcrossReopen) {
  // The folders do not exist yet: the store makes them.
  PrefsDef def{.path = (dir.Path() / "saves" / "player one" / "prefs.sqlite3").string()};
  // Keys that differ in case or by a trailing space only, the ends of the range, the empty key.
  const Values expected = {
      {"Didud Unlocked3", 1}, {"didud unlocked3", 2}, {"Unlocked Levels", INT_MAX},
      {"Coins", INT_MIN},     {"Coins ", 7},          {"", 5},
  };
  {
    PrefsStore store(def, log);
    store.SetInt("Didud Unlocked3", 1);
    store.SetInt("didud unlocked3", 2);
    store.SetInt("Coins", 100);
    store.SetInt("Deleted", 9);
    store.DeleteKey("Deleted");
    store.SetInt(std::string_view(), 5);  // no data pointer at all, still the key ""
    EXPECT_TRUE(store.Batch([](PrefsBatch& batch) {
      batch.SetInt("Unlocked Levels", INT_MAX);
      batch.SetInt("Coins", INT_MIN);
      batch.SetInt("Coins ", 7);
      batch.SetInt("Deleted in batch", 1);
      batch.DeleteKey("Deleted in batch");  // the later write in a batch wins
    }));
    ExpectHolds(store, expected);
  }
  PrefsStore reopened(def, log);
  ExpectHolds(reopened, expected);
  for (const char* absent : {"Deleted", "Deleted in batch", "coins", "Didud Unlocked"}) {
    EXPECT_EQ(reopened.GetInt(absent, 42), 42) << absent;
    EXPECT_EQ(reopened.GetInt(absent), 0) << absent;
  }
  EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(PrefsStoreTest, BatchReachesTheFileWholeOrNotAtAll) {
  {
    PrefsStore store(Def(), log);
    store.SetInt("Coins", 10);
    store.SetInt("Shark 2", 0);
    // A callback that throws changes nothing, in memory or on disk.
    EXPECT_FALSE(store.Batch([](PrefsBatch& batch) {
      batch.SetInt("Coins", 0);
      batch.SetInt("Shark 2", 1);
      throw std::runtime_error("shop closed");
    }));
    EXPECT_TRUE(log.Contains("shop closed"));
    ExpectHolds(store, {{"Coins", 10}, {"Shark 2", 0}});

    // The disk refuses the second write of a purchase after taking the first: the purchase
    // holds in memory and none of it is in the file.
    RefuseKey(File(), "Refused");
    EXPECT_TRUE(store.Batch([](PrefsBatch& batch) {
      batch.SetInt("Coins", 0);
      batch.SetInt("Refused", 1);
      batch.SetInt("Shark 2", 1);
    }));
    EXPECT_TRUE(log.Contains("'Refused'"));
    const Values bought = {{"Coins", 0}, {"Refused", 1}, {"Shark 2", 1}};
    ExpectHolds(store, bought);
    store.Flush();
    EXPECT_EQ(ValuesInMainFile(File(), dir.Path() / "copy.sqlite3"),
              (Values{{"Coins", 10}, {"Shark 2", 0}}));

    // Once the disk takes writes again, the next one carries the whole purchase with it.
    RunSql(File(), "DROP TRIGGER refuse");
    store.SetInt("Level", 3);
    EXPECT_TRUE(store.SaveProblem().empty());
  }
  PrefsStore reopened(Def(), log);
  ExpectHolds(reopened, {{"Coins", 0}, {"Level", 3}, {"Refused", 1}, {"Shark 2", 1}});
}

// A run that wrote 300 star keys on a full disk used to show Coins 4242 and, after a restart,
// have kept none of it.
TEST_F(PrefsStoreTest, WritesRefusedByAFullDiskWaitAndAreSavedTogether) {
  enum class Recovery { NextWrite, Retry, Exit };
  for (Recovery recovery : {Recovery::NextWrite, Recovery::Retry, Recovery::Exit}) {
    SCOPED_TRACE(static_cast<int>(recovery));
    FaultyDiskCase fresh;
    AppLog& caseLog = fresh.log;
    const PrefsDef& def = fresh.def;
    Values expected = {{"Coins", 4242}};
    {
      PrefsStore store(def, caseLog);
      store.SetInt("Coins", 21);
      {
        ScopedDiskFault full(def.path, DiskFault::Full);
        store.SetInt("Coins", 4242);
        for (int level = 1; level <= 300; ++level) {
          store.SetInt(Format("Level{}Stars", level), 3);
          expected[Format("Level{}Stars", level)] = 3;
        }
        store.DeleteKey("Never saved");
        store.RetryPending();  // the disk is still full
        EXPECT_EQ(store.SaveProblem(), "the disk is full");
        EXPECT_EQ(caseLog.ErrorCount(), 1u);  // one line per outage, not one per write
        EXPECT_TRUE(caseLog.Contains("the disk is full"));
        EXPECT_EQ(store.GetInt("Coins"), 4242);
      }
      if (recovery == Recovery::NextWrite) {
        store.SetInt("Sfx", 1);
        expected["Sfx"] = 1;
      }
      if (recovery == Recovery::Retry) store.RetryPending();
      if (recovery != Recovery::Exit) {
        EXPECT_TRUE(store.SaveProblem().empty());
        EXPECT_TRUE(caseLog.Contains("works again"));
      }
    }
    PrefsStore reopened(def, caseLog);
    ExpectHolds(reopened, expected);
    EXPECT_EQ(caseLog.ErrorCount(), 1u);
  }
}

// The progress is readable; only writing is refused. It is shown, changes wait in memory, and
// they are saved once the disk lets them.
TEST_F(PrefsStoreTest, StartsFromAFileItCannotWrite) {
  struct Case {
    DiskFault fault;
    const char* cause;
  };
  for (Case c : {Case{DiskFault::ReadOnlyFolder, "the folder is read-only"},
                 Case{DiskFault::ReadOnlyFile, "the file is read-only"},
                 Case{DiskFault::Full, "the disk is full"}}) {
    SCOPED_TRACE(c.cause);
    FaultyDiskCase fresh;
    AppLog& caseLog = fresh.log;
    const PrefsDef& def = fresh.def;
    {
      PrefsStore store(def, caseLog);
      store.SetInt("Coins", 4242);
      store.SetInt("Unlocked Levels", 4);
    }
    {
      std::optional<ScopedDiskFault> fault(std::in_place, def.path, c.fault);
      PrefsStore store(def, caseLog);
      ExpectHolds(store, {{"Coins", 4242}, {"Unlocked Levels", 4}});
      EXPECT_EQ(store.SaveProblem(), c.cause);
      EXPECT_TRUE(caseLog.Contains(c.cause));
      store.SetInt("Coins", 4342);
      store.RetryPending();
      EXPECT_EQ(store.SaveProblem(), c.cause);
      fault.reset();
      store.RetryPending();
      EXPECT_TRUE(store.SaveProblem().empty());
    }
    PrefsStore reopened(def, caseLog);
    ExpectHolds(reopened, {{"Coins", 4342}, {"Unlocked Levels", 4}});
  }
}

// Runs the kill helper on `file` with MODE and FIRST (see prefs_kill_helper.cpp), kills it
// once it has reported `killAfter` writes, and returns every value it reported, in order.
std::vector<int> RunKilled(const fs::path& file, std::string mode, int first, int killAfter) {
  int reports[2];
  if (pipe(reports) != 0) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    return {};
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, reports[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, reports[0]);
  posix_spawn_file_actions_addclose(&actions, reports[1]);
  std::string helper = DIDUD_PREFS_KILL_HELPER, path = file.string(),
              firstArg = std::to_string(first);
  char* argv[] = {helper.data(), path.data(), mode.data(), firstArg.data(), nullptr};
  pid_t child = 0;
  int spawned = posix_spawn(&child, helper.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(reports[1]);
  FILE* in = fdopen(reports[0], "r");
  if (spawned != 0) {
    ADD_FAILURE() << helper << ": " << std::strerror(spawned);
    std::fclose(in);
    return {};
  }
  std::vector<int> reported;
  int value;
  while (std::fscanf(in, "%d", &value) == 1) {
    reported.push_back(value);
    if (static_cast<int>(reported.size()) == killAfter) kill(child, SIGKILL);
  }
  std::fclose(in);
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "the writer must die inside its loop; wait status " << status;
  return reported;
}

TEST_F(PrefsStoreTest, WritesThatReturnedSurviveSigkill) {
  constexpr int kKeys = 200;
  std::vector<int> expected(kKeys, -1);  // the value each key must hold; -1: never written
  int next = 0;
  // Every round kills the writer at another point and the next one starts on what it left.
  for (int killAfter : {300, 1000, 2500}) {
    SCOPED_TRACE(Format("killed after {} reported writes", killAfter));
    std::vector<int> reported = RunKilled(File(), std::to_string(kKeys), next, killAfter);
    ASSERT_GE(static_cast<int>(reported.size()), killAfter);
    for (int value : reported) expected[value % kKeys] = value;

    PrefsStore store(Def(), log);
    // The kill may land after a write returned and before its report went out.
    int unreported = reported.back() + 1;
    std::string unreportedKey = Format("Kill Key {}", unreported % kKeys);
    if (store.GetInt(unreportedKey, -1) == unreported) expected[unreported % kKeys] = unreported;
    size_t written = 0;
    for (int k = 0; k < kKeys; ++k) {
      std::string key = Format("Kill Key {}", k);
      EXPECT_EQ(store.GetInt(key, -1), expected[k]) << key;
      written += expected[k] >= 0;
    }
    EXPECT_EQ(store.Keys().size(), written);
    next = unreported + 1;
  }
  EXPECT_EQ(log.ErrorCount(), 0u);  // no round found the file damaged
}

// The writer clears a won level's four keys and wins the level again, over and over; a kill
// anywhere in that leaves all four from one win, or none of them.
TEST_F(PrefsStoreTest, AWonLevelIsStoredWhollyOrNotAtAllUnderSigkill) {
  int next = 1;
  int whole = 0;
  for (int round = 0; round < 24; ++round) {
    const int killAfter = 1 + (round * 7) % 19;  // early and late in a child's life
    SCOPED_TRACE(Format("round {}, killed after {} wins", round, killAfter));
    std::vector<int> reported = RunKilled(File(), "won", next, killAfter);
    ASSERT_GE(static_cast<int>(reported.size()), killAfter);

    PrefsStore store(Def(), log);
    const std::vector<std::string> keys{"Coins", "Level3Stars", "FirstTimeGamePlayAd",
                                        "Unlocked Levels"};
    size_t present = 0;
    for (const std::string& key : keys) present += store.HasKey(key);
    if (present != 0) {
      ASSERT_EQ(present, keys.size()) << "a win was stored in part";
      ++whole;
      // The reward was the win's number, which also gives its rating.
      const int win = store.GetInt("Coins");
      EXPECT_GE(win, reported.back());
      EXPECT_LE(win, reported.back() + 1) << "no later win than the one under way";
      EXPECT_EQ(store.GetInt("Level3Stars"), win % 3 + 1);
      EXPECT_EQ(store.GetInt("FirstTimeGamePlayAd"), 1);
      EXPECT_EQ(store.GetInt("Unlocked Levels"), 4);
    }
    next = reported.back() + 2;
  }
  EXPECT_GT(whole, 0) << "some kills come between a win and the next clearing";
  EXPECT_EQ(log.ErrorCount(), 0u);
}

// One flipped byte in the stored "Coins" used to read, silently, as another balance.
TEST_F(PrefsStoreTest, AValueThatFailsItsChecksumReadsAsNeverSaved) {
  {
    PrefsStore store(Def(), log);
    store.SetInt("Coins", 4242);  // stored as the two bytes 0x10 0x92
    store.SetInt("Unlocked Levels", 4);
  }
  std::string bytes = ReadFile(File());
  size_t at = bytes.find(std::string("Coins\x10\x92", 7));
  ASSERT_NE(at, std::string::npos);
  bytes[at + 5] ^= 0x34;
  WriteFile(File(), bytes);
  {
    PrefsStore store(Def(), log);
    EXPECT_EQ(store.GetInt("Coins", -1), -1);
    ExpectHolds(store, {{"Unlocked Levels", 4}});
    EXPECT_TRUE(log.Contains("'Coins'"));
    EXPECT_TRUE(store.SaveProblem().empty());
    store.SetInt("Coins", 10);
  }
  // The file was kept, the bad row moved where the next write of its key does not reach it.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* rows = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM prefs_damaged", -1, &rows, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(rows), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)), "Coins");
  EXPECT_NE(sqlite3_column_int(rows, 1), 4242);
  EXPECT_EQ(sqlite3_step(rows), SQLITE_DONE);
  sqlite3_finalize(rows);
  sqlite3_close(db);
  PrefsStore reopened(Def(), log);
  ExpectHolds(reopened, {{"Coins", 10}, {"Unlocked Levels", 4}});
}

// Every player's file today has no checksums and large pages: it is upgraded where it lies, even
// when the first open cannot write.
TEST_F(PrefsStoreTest, AFileWithoutChecksumsIsUpgradedInPlace) {
  RunSql(File(),
         "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value "
         "INTEGER NOT NULL) WITHOUT ROWID; INSERT INTO prefs VALUES('Coins', 4242), "
         "('Level1Stars', 3)");
  const Values saved = {{"Coins", 4242}, {"Level1Stars", 3}};
  PrefsDef def = Def();
  def.retryInterval = std::chrono::milliseconds(0);
  def.vfs = DiskFaultVfs();
  {
    std::optional<ScopedDiskFault> full(std::in_place, def.path, DiskFault::Full);
    PrefsStore store(def, log);
    ExpectHolds(store, saved);
    EXPECT_EQ(store.SaveProblem(), "the disk is full");
    full.reset();
    store.RetryPending();
    EXPECT_TRUE(store.SaveProblem().empty());
  }
  EXPECT_TRUE(log.Contains("checksum"));
  std::regex aside(R"(prefs\.sqlite3\.corrupt-.*)");
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.Path())) {
    EXPECT_FALSE(std::regex_match(entry.path().filename().string(), aside)) << entry.path();
  }
  // Every row has its checksum now: one damaged byte is caught like in any new file. And its
  // pages are the small ones, which keep the WAL short.
  std::string bytes = ReadFile(File());
  EXPECT_EQ(static_cast<unsigned char>(bytes[16]) << 8 | static_cast<unsigned char>(bytes[17]),
            512);
  size_t at = bytes.find(std::string("Coins\x10\x92", 7));
  ASSERT_NE(at, std::string::npos);
  bytes[at + 6] ^= 0x01;
  WriteFile(File(), bytes);
  PrefsStore reopened(Def(), log);
  ExpectHolds(reopened, {{"Level1Stars", 3}});
}

TEST_F(PrefsStoreTest, WorksInMemoryWhenTheFolderCannotBeMade) {
  const std::string blocker = "a file where the folder should be";
  WriteFile(dir.Path() / "saves", blocker);
  PrefsDef def{.path = (dir.Path() / "saves" / "prefs.sqlite3").string()};
  PrefsStore store(def, log);
  EXPECT_TRUE(log.Contains(def.path));
  EXPECT_FALSE(store.SaveProblem().empty());
  store.SetInt("Coins", 3);
  store.SetInt("Shark 2", 0);
  EXPECT_TRUE(store.Batch([](PrefsBatch& batch) {
    batch.SetInt("Shark 2", 1);
    batch.DeleteKey("Coins");
  }));
  store.Flush();
  ExpectHolds(store, {{"Shark 2", 1}});
  EXPECT_EQ(ReadFile(dir.Path() / "saves"), blocker);
}

TEST_F(PrefsStoreTest, CheckpointsCarryWritesIntoTheDatabaseFile) {
  PrefsDef def = Def();
  def.checkpointFrames = 4;
  PrefsStore store(def, log);
  Values written;
  for (int i = 0; i < 300; ++i) {
    written[Format("Level {} Stars", i)] = i;
    store.SetInt(Format("Level {} Stars", i), i);
  }
  // Before Flush, only the background checkpoint writes the database file itself.
  fs::path scratch = dir.Path() / "copy.sqlite3";
  std::optional<Values> inFile;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while ((inFile = ValuesInMainFile(File(), scratch)) != written &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(inFile, written);

  for (auto& [key, value] : written) store.SetInt(key, value += 1000);
  store.Flush();
  EXPECT_EQ(ValuesInMainFile(File(), scratch), written);
}

}  // namespace
}  // namespace didud
