/*
 * Runs a player process, kills it part way, and judges what its prefs database holds by replaying
 * the same plays unkilled. The campaign works in three folders: data_ lives on from round to
 * round, start_ is its copy from before the kill, and replay_ is a copy of start_ that the second
 * run may change. The first run's output lines tell how many plays were finished, the second's
 * which states were possible. next_ moves only when a round passes.
 */
#include "tools/kill_play/kill_round.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"
#include "tools/kill_play/kill_plays.h"

extern char** environ;

namespace didud::kill {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Child {
  pid_t pid = -1;
  int out = -1;  // its stdout
};

// Gives pid -1 on failure; otherwise the caller owns `out`, which ReadAll closes, and must reap
// the pid.
Child Spawn(const std::vector<std::string>& args) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  // argv wants writable char pointers, so they point into copies, which must stay alive and
  // unmoved until posix_spawn returns.
  std::vector<std::string> copies = args;
  std::vector<char*> argv;
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write end: while that is open, the read in ReadAll would never see
  // end of file.
  close(pipeEnds[1]);
  if (spawned != 0) {
    close(pipeEnds[0]);
    return {};
  }
  return {pid, pipeEnds[0]};
}

// Reads the child's output until it closes; kills it once `killAt` has come.
std::string ReadAll(const Child& child, Clock::time_point killAt, bool& killed) {
  std::string text;
  char buffer[4096];
  killed = false;
  for (;;) {
    int wait = -1;
    if (!killed) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(killAt - Clock::now());
      wait = static_cast<int>(std::max<long>(0, left.count()));
    }
    pollfd ready{child.out, POLLIN, 0};
    int got = poll(&ready, 1, wait);
    if (got == 0 && !killed) {
      ::kill(child.pid, SIGKILL);
      // Reading goes on after the kill, so reports already in the pipe still count as
      // acknowledged.
      killed = true;
      continue;
    }
    ssize_t n = read(child.out, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  close(child.out);
  return text;
}

// Called once ReadAll has seen the output close; waiting first could hang on a child blocked by a
// full pipe. Gives the raw wait status.
int Reap(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string IntegrityCheck(const std::string& file) {
  sqlite3* db = nullptr;
  std::string verdict = "cannot open";
  // Read-write lets SQLite recover from what the kill left unfinished; without the create flag a
  // missing file fails instead of becoming a new, empty database.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW) {
      // Copied into the string before finalize frees the text. A sound database gives the single
      // row "ok".
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    } else {
      verdict = sqlite3_errmsg(db);
    }
    sqlite3_finalize(check);
  }
  sqlite3_close(db);
  return verdict;
}

void CopyFolder(const std::string& from, const std::string& to) {
  std::error_code ec;
  // Emptied first, so that no file of an earlier round stays beside the copies.
  fs::remove_all(to, ec);
  fs::create_directories(to, ec);
  for (const fs::directory_entry& entry : fs::directory_iterator(from, ec)) {
    fs::copy(entry.path(), fs::path(to) / entry.path().filename(), fs::copy_options::recursive, ec);
  }
}

}  // namespace

KillCampaign::KillCampaign(std::string player, std::string folder, uint64_t seed)
    : player_(std::move(player)),
      data_(folder + "/data"),
      start_(folder + "/start"),
      replay_(folder + "/replay"),
      seed_(seed) {
  fs::create_directories(data_);
  // A returning player: the first-run reward would write its batch in the same frame as the
  // menu's own write, which no kill can tell apart.
  AppLog log;
  log.SetSink(nullptr);
  PrefsStore prefs({.path = data_ + "/prefs.sqlite3"}, log);
  prefs.SetInt("New User", 1);
}

std::string KillCampaign::Round(std::chrono::microseconds delay) {
  const long first = next_;
  auto fail = [&](const std::string& what) {
    return Format("seed {}, plays from {}, killed after {} us: {}", seed_, first, delay.count(),
                  what);
  };
  CopyFolder(data_, start_);

  Child player = Spawn({player_, data_, std::to_string(seed_), std::to_string(first)});
  if (player.pid < 0) return fail("cannot start " + player_ + ": " + std::strerror(errno));
  bool killed = false;
  std::vector<std::string> acks = Lines(ReadAll(player, Clock::now() + delay, killed));
  int status = Reap(player.pid);
  // Without a COUNT the player goes on until killed, so any other end is a failure, an early error
  // exit included.
  if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
    return fail(Format("the player ended by itself (wait status {})", status));
  }
  // With first at 10 and three acks, done is 13, and the replay below runs 13 - 10 + 1 = 4 plays,
  // 10 to 13.
  const long done = first + static_cast<long>(acks.size());  // the play the kill landed in

  std::string verdict = IntegrityCheck(data_ + "/prefs.sqlite3");
  if (verdict != "ok") return fail("integrity_check: " + verdict);
  AppLog log;
  log.SetSink(nullptr);
  std::string kept;
  {
    PrefsStore prefs({.path = data_ + "/prefs.sqlite3"}, log);
    kept = ProgressLine(prefs);
  }
  if (log.ErrorCount() != 0) return fail("the store found trouble: " + log.Recent().back().text);

  // The same plays again, unkilled, from the same start: every state it passed through.
  CopyFolder(start_, replay_);
  Child replay = Spawn({player_, replay_, std::to_string(seed_), std::to_string(first),
                        std::to_string(done - first + 1)});
  if (replay.pid < 0) return fail("cannot start the replay");
  bool unused;
  std::vector<std::string> states = Lines(ReadAll(replay, Clock::time_point::max(), unused));
  if (int replayed = Reap(replay.pid); !(WIFEXITED(replayed) && WEXITSTATUS(replayed) == 0)) {
    return fail(Format("the replay failed (wait status {})", replayed));
  }
  // Allowed: the progress at the end of the last play reported done, and every state of the
  // play the kill interrupted. Nothing else: a lost acknowledged write or half a batch.
  std::string settled;
  std::vector<std::string> during;
  std::string last;
  for (const std::string& line : states) {
    // A state line is a head, a tab and the progress. "start" and "end N" are sorted out before
    // std::stol, which would throw on them.
    size_t tab = line.find('\t');
    std::string head = line.substr(0, tab);
    std::string progress = tab == std::string::npos ? "" : line.substr(tab + 1);
    if (head == "start") {
      settled = progress;
    } else if (head.starts_with("end ")) {
      continue;
    } else if (std::stol(head) < done) {
      settled = progress;
    } else {
      during.push_back(progress);
      last = progress;
    }
  }
  if (kept == settled) {
    next_ = done;
  } else if (std::find(during.begin(), during.end(), kept) != during.end()) {
    // On the play's last state the play is complete and the next round starts after it; on an
    // earlier one it is played again. With done at 13, that is 14 or 13.
    next_ = kept == last ? done + 1 : done;
    ++killsInPlay_;
  } else {
    return fail(
        Format("after {} plays reported done the disk holds\n  {}\nbut it should hold\n  "
               "{}\nor one of the {} states of the next play",
               acks.size(), kept, settled, during.size()));
  }
  return "";
}

}  // namespace didud::kill
