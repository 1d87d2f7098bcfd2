// A saved game damaged every way a disk or a person can damage it: each time the game starts,
// shows what can still be read, sets aside what cannot (never deleting it) and says why.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/prefs/disk_fault.h"
#include "engine/prefs/prefs_store.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/runtime/headless_runtime.h"
#include "game/game_types.h"
#include "game/state/constansts.h"
#include "support/db_file.h"

namespace didud {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, int>;

using test::ReadFile;
using test::RunSql;
using test::WriteFile;

// A fixed seed gives the same bytes on every run, so a failing case can be repeated. Each byte is
// the low eight bits of one draw.
std::string RandomBytes(size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// A played-through game: enough keys for several pages.
Values Progress() {
  // Four named keys and 300 level times make 304 entries. The times differ from each other, so a
  // value read under the wrong key shows up.
  Values values = {{"Coins", 4242}, {"Unlocked Levels", 4}, {"Level1Stars", 3}, {"New User", 1}};
  for (int i = 0; i < 300; ++i) values[Format("Level {} Best Time", i)] = 1000 + i;
  return values;
}

size_t PageSize(const std::string& file) {
  // The header holds the page size big-endian at offset 16: bytes 0x10 0x00 give 4096. The
  // unsigned casts keep a byte above 0x7F from turning negative. 65536 does not fit in two bytes
  // and is written as 1.
  size_t size = static_cast<unsigned char>(file[16]) << 8 | static_cast<unsigned char>(file[17]);
  return size == 1 ? 65536 : size;
}

// Works on a copy and returns it. Pages count from 1, so with 4096-byte pages page 3 is bytes 8192
// to 12287; page 0 would wrap around and must not be passed.
std::string ZeroPage(std::string file, size_t page) {
  size_t size = PageSize(file);
  std::fill_n(file.begin() + static_cast<long>((page - 1) * size), size, '\0');
  return file;
}

// What the started game reads of the progress.
enum class Shown { Nothing, Some, AllButCoins, All };

// The defaults describe a file that is read whole, stays in place and logs no error, so a case
// names only what differs. Designated initializers must follow the order of these fields.
struct Case {
  const char* name;
  std::string bytes{};       ///< the database file; written as is
  std::string wal{}, shm{};  ///< files beside it, when not empty
  bool folder = false;       ///< a folder in the file's place instead
  DiskFault fault = DiskFault::None;
  Shown shown = Shown::All;
  bool setAside = false;  ///< the file (and its WAL, if any) moved to "...corrupt-<time>"
  std::string said{};     ///< a piece of the log that names the cause; "" for nothing logged
  std::string problem{};  ///< what the notice gives as the reason saving fails
};

// Builds the healthy and foreign files once, then gives each case its own folder, starts the game
// on the damaged file, compares what it reads with the progress, and looks in the folder for what
// was moved aside.
TEST(DamagedSaveTest, TheGameStartsAndKeepsWhatCanBeRead) {
  AppLog quiet;
  quiet.SetSink(nullptr);
  const Values progress = Progress();
  // Files made by the store itself, and by other programs, to damage.
  std::string healthy, thinned, foreign, keyless;
  {
    TempDir source;
    fs::path file = fs::path(source.Path()) / "prefs.sqlite3";
    {
      // The inner scope closes the store before the file's bytes are copied, so the copy is of a
      // finished database.
      PrefsStore store({.path = file.string()}, quiet);
      store.Batch([&](PrefsBatch& batch) {
        for (const auto& [key, value] : progress) batch.SetInt(key, value);
      });
    }
    healthy = ReadFile(file);
    {
      PrefsStore store({.path = file.string()}, quiet);
      // Deleting most keys leaves free pages, which reading the table never visits.
      store.Batch([&](PrefsBatch& batch) {
        // Four keys stay behind, which is what the free-page case can still read.
        for (int i = 0; i < 300; ++i) batch.DeleteKey(Format("Level {} Best Time", i));
      });
    }
    thinned = ReadFile(file);
    // A sound database with no prefs table: it must be refused for what it holds, not for damage.
    RunSql(fs::path(source.Path()) / "scores.sqlite3",
           "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('Didud', 3)");
    foreign = ReadFile(fs::path(source.Path()) / "scores.sqlite3");
    // Table and column names match, but nothing makes the key unique, so its Coins of 3 must not
    // be taken as progress.
    RunSql(fs::path(source.Path()) / "keyless.sqlite3",
           "CREATE TABLE prefs(key TEXT, value INTEGER); INSERT INTO prefs VALUES('Coins', 3)");
    keyless = ReadFile(fs::path(source.Path()) / "keyless.sqlite3");
  }
  const size_t pageSize = PageSize(healthy);
  const size_t pages = healthy.size() / pageSize;
  // With five pages, the zeroed page is 5 / 2 + 1 = 3, clear of the header on page 1, and cutting
  // off one and a half pages leaves three and a half to read from.
  ASSERT_GE(pages, 5u);
  // The header names the first page of the free list at offset 32.
  size_t freePage = 0;
  for (int i = 32; i < 36; ++i) freePage = freePage << 8 | static_cast<unsigned char>(thinned[i]);
  // 0 would mean that the deletions freed no page, and page 1 holds the header; neither can stand
  // for a free page.
  ASSERT_GT(freePage, 1u);
  std::string flippedEncoding = healthy;
  // UTF-8 is stored as 1, and 1 ^ 2 = 3 is one of the two UTF-16 codes.
  flippedEncoding[59] ^= 0x02;  // the text encoding: UTF-8 read as UTF-16
  std::string flippedCoins = healthy;
  // The value follows its key directly, high byte first: 0x10 * 256 + 0x92 = 4242.
  size_t coins = flippedCoins.find(std::string("Coins\x10\x92", 7));  // 4242
  ASSERT_NE(coins, std::string::npos);
  // 0x10 ^ 0x34 = 0x24 makes the value 0x2492, or 9362: still a valid integer, so the case expects
  // the key to be dropped rather than read wrong.
  flippedCoins[coins + 5] ^= 0x34;
  const std::string garbage = RandomBytes(3 * pageSize, 7);

  const Case cases[] = {
      {.name = "an empty file", .bytes = "", .shown = Shown::Nothing},
      {.name = "random bytes",
       .bytes = garbage,
       .shown = Shown::Nothing,
       .setAside = true,
       .said = "not a database"},
      {.name = "a few bytes",
       .bytes = "hello",
       .shown = Shown::Nothing,
       .setAside = true,
       .said = "not a database"},
      {.name = "truncated",
       .bytes = healthy.substr(0, healthy.size() - pageSize - pageSize / 2),
       .shown = Shown::Some,
       .setAside = true,
       .said = "damaged"},
      {.name = "header bytes flipped",
       .bytes = flippedEncoding,
       .shown = Shown::Nothing,
       .setAside = true,
       .said = "damaged"},
      {.name = "a page zeroed",
       .bytes = ZeroPage(healthy, pages / 2 + 1),
       .shown = Shown::Some,
       .setAside = true,
       .said = "damaged"},
      {.name = "a free page zeroed",
       .bytes = ZeroPage(thinned, freePage),
       .shown = Shown::Some,
       .setAside = true,
       .said = "damaged"},
      {.name = "another program's database",
       .bytes = foreign,
       .shown = Shown::Nothing,
       .setAside = true,
       .said = "another program's data"},
      {.name = "a prefs table without a unique key",
       .bytes = keyless,
       .shown = Shown::Nothing,
       .setAside = true,
       .said = "another program's data"},
      {.name = "a flipped value byte",
       .bytes = flippedCoins,
       .shown = Shown::AllButCoins,
       .said = "'Coins'"},
      {.name = "a WAL of random bytes",
       .bytes = healthy,
       .wal = RandomBytes(pageSize, 8),
       .said = "is not a WAL"},
      {.name = "shared memory of random bytes", .bytes = healthy, .shm = RandomBytes(32768, 9)},
      {.name = "random bytes, with a WAL of random bytes",
       .bytes = garbage,
       .wal = RandomBytes(pageSize, 10),
       .shown = Shown::Nothing,
       .setAside = true,
       .said = "not a database"},
      {.name = "a folder in the file's place",
       .folder = true,
       .shown = Shown::Nothing,
       .setAside = true,
       .said = "is a folder, not a file"},
      {.name = "a read-only folder",
       .bytes = healthy,
       .fault = DiskFault::ReadOnlyFolder,
       .said = "the folder is read-only",
       .problem = "the folder is read-only"},
      {.name = "a read-only file",
       .bytes = healthy,
       .fault = DiskFault::ReadOnlyFile,
       .said = "the file is read-only",
       .problem = "the file is read-only"},
      {.name = "a full disk",
       .bytes = healthy,
       .fault = DiskFault::Full,
       .said = "the disk is full",
       .problem = "the disk is full"},
  };
  // The whole name must match, so a WAL named after its moved database, ending in "-wal", is not
  // listed here; the WAL check below looks for it separately.
  const std::regex aside(R"(prefs\.sqlite3(-wal)?\.corrupt-\d{8}-\d{6})");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir data;
    fs::path file = fs::path(data.Path()) / "prefs.sqlite3";
    if (c.folder) {
      // The inner folder makes the moved one recognisable afterwards.
      fs::create_directories(file / "inside");
    } else {
      WriteFile(file, c.bytes);
    }
    if (!c.wal.empty()) WriteFile(file.string() + "-wal", c.wal);
    if (!c.shm.empty()) WriteFile(file.string() + "-shm", c.shm);
    // Set only once the files are written, so the fault meets the game and not the test's own
    // preparation.
    SetDiskFault(file.string(), c.fault);

    Constansts::Reset();
    RuntimeDef def;
    def.dataDir = data.Path();
    def.registerTypes = RegisterGameTypes;
    def.logToStderr = false;
    // Without this file layer the faults set above would not reach the store.
    def.prefsVfs = DiskFaultVfs();
    {
      EngineRuntime rt(std::move(def));
      ASSERT_TRUE(rt.LoadSceneNow(rt.GetSettings().Get("startupScene")));
      // Half a second of play at 60 frames a second.
      for (int frame = 0; frame < 30; ++frame) rt.Step(1.0 / 60);

      size_t read = 0, wrong = 0;
      for (const auto& [key, value] : progress) {
        // A missing key is allowed here and judged by the case below; a key that is present must
        // hold its exact value in every case.
        if (!rt.Prefs().HasKey(key)) continue;
        ++read;
        if (rt.Prefs().GetInt(key, -1) != value) ++wrong;
      }
      EXPECT_EQ(wrong, 0u);
      switch (c.shown) {
        case Shown::Nothing:
          EXPECT_EQ(read, 0u);
          break;
        case Shown::Some:
          EXPECT_GT(read, 0u);
          break;
        case Shown::AllButCoins:
          EXPECT_EQ(read, progress.size() - 1);
          EXPECT_FALSE(rt.Prefs().HasKey("Coins"));
          break;
        case Shown::All:
          EXPECT_EQ(read, progress.size());
          EXPECT_EQ(rt.Prefs().GetInt("Coins"), 4242);
          break;
      }
      if (c.said.empty()) {
        EXPECT_EQ(rt.Log().ErrorCount(), 0u);
      } else {
        EXPECT_TRUE(rt.Log().Contains(c.said));
      }
      // Checked for every case: where no problem is given, saving must work even after the old
      // file was set aside.
      EXPECT_EQ(rt.Prefs().SaveProblem(), c.problem);
    }
    // The runtime is gone by now, and the fault must not outlast its case.
    SetDiskFault(file.string(), DiskFault::None);

    // Set aside with the bytes found, never deleted.
    std::vector<fs::path> asides;
    for (const fs::directory_entry& entry : fs::directory_iterator(data.Path())) {
      if (std::regex_match(entry.path().filename().string(), aside)) asides.push_back(entry);
    }
    // The database's own first, then a WAL set aside alone.
    std::sort(asides.begin(), asides.end(), [](const fs::path& a, const fs::path& b) {
      bool aWal = a.filename().string().starts_with("prefs.sqlite3-wal");
      bool bWal = b.filename().string().starts_with("prefs.sqlite3-wal");
      // Plain name order would put the WAL first, since '-' sorts before '.', and asides[0] below
      // must be the database.
      return aWal != bWal ? bWal : a < b;
    });
    // With nothing to keep, no set-aside file may exist; the random shared memory ends here too,
    // its bytes not being looked for.
    if (!c.setAside && c.wal.empty()) {
      EXPECT_TRUE(asides.empty());
      continue;
    }
    if (c.setAside) {
      ASSERT_FALSE(asides.empty());
      if (c.folder) {
        EXPECT_TRUE(fs::exists(asides[0] / "inside"));
      } else {
        EXPECT_TRUE(ReadFile(asides[0]) == c.bytes);  // compared, not printed
      }
    }
    if (!c.wal.empty()) {
      bool found = false;
      for (const fs::path& path : asides) {
        // A WAL may be kept under its own set-aside name or beside the moved database with "-wal"
        // added; either will do.
        found = found || ReadFile(path) == c.wal || ReadFile(path.string() + "-wal") == c.wal;
      }
      EXPECT_TRUE(found) << "the WAL's bytes were not kept";
    }
  }
}

}  // namespace
}  // namespace didud
