// Child process of the SIGKILL tests: writes preferences until it is killed and reports on
// stdout each write that has returned, so the parent knows which values must have survived.
//
//   prefs_kill_helper FILE KEYS FIRST   writes value i to "Kill Key <i % KEYS>", i = FIRST, ...
//   prefs_kill_helper FILE won FIRST    for i = FIRST, ...: clears what a won level writes,
//                                       then wins level 3 with a reward of i coins and
//                                       i % 3 + 1 stars, and reports i

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"
#include "game/state/level_win.h"
#include "game/state/saved_progress.h"

namespace {

// write(2), not stdio: a report must not wait in a buffer the kill would throw away.
bool Report(int i) {
  char line[16];
  int length = std::snprintf(line, sizeof line, "%d\n", i);
  return write(STDOUT_FILENO, line, length) == length;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s FILE KEYS|won FIRST\n", argv[0]);
    return 2;
  }
  const bool won = std::strcmp(argv[2], "won") == 0;
  int keys = won ? 0 : std::stoi(argv[2]);
  int first = std::stoi(argv[3]);
  didud::AppLog log;
  // Frequent checkpoints, so some kills land in the middle of one: they wait for the writer to
  // pause, which it does now and then.
  didud::PrefsStore store({.path = argv[1], .checkpointFrames = 16}, log);
  for (int i = first; i < first + 50'000'000; ++i) {
    if (i % 64 == 0) usleep(3000);
    if (won) {
      store.Batch([](didud::PrefsBatch& batch) {
        for (const char* key : {"Coins", "Level3Stars", "FirstTimeGamePlayAd", "Unlocked Levels"})
          batch.DeleteKey(key);
      });
      didud::saved::RecordLevelWon(store, 3, i, i % 3 + 1);
    } else {
      store.SetInt("Kill Key " + std::to_string(i % keys), i);
    }
    if (!Report(i)) return 3;
  }
  return 0;
}
