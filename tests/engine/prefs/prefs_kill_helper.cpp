// Child process of the SIGKILL test: writes preferences until it is killed and reports on stdout
// each write that has returned, so the parent knows which values must have survived.
//
//   prefs_kill_helper FILE KEYS FIRST   writes value i to "Kill Key <i % KEYS>", i = FIRST, ...

#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s FILE KEYS FIRST\n", argv[0]);
    return 2;
  }
  int keys = std::stoi(argv[2]);
  int first = std::stoi(argv[3]);
  didud::AppLog log;
  // Frequent checkpoints, so some kills land in the middle of one: they wait for the writer to
  // pause, which it does now and then.
  didud::PrefsStore store({.path = argv[1], .checkpointFrames = 16}, log);
  for (int i = first; i < first + 50'000'000; ++i) {
    if (i % 64 == 0) usleep(3000);
    store.SetInt("Kill Key " + std::to_string(i % keys), i);
    // write(2), not stdio: a report must not wait in a buffer the kill would throw away.
    char line[16];
    int length = std::snprintf(line, sizeof line, "%d\n", i);
    if (write(STDOUT_FILENO, line, length) != length) return 3;
  }
  return 0;
}
