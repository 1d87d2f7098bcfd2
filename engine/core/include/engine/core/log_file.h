#pragma once
// The warnings and errors of the last runs, kept in a file of the data folder for a player to
// send or a developer to read: each line with its local time, written out as it happens (a
// crash loses none). Past `maxBytes` the file becomes `<name>.1`, replacing the one before, so
// at most two files of about that size hold the latest lines. A file that cannot be written (a
// full disk) costs the lines, never the game.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace didud {

class LogFile {
 public:
  static constexpr size_t kMaxBytes = 256 * 1024;

  /// Opens (or makes) the file at the first line written, not before.
  explicit LogFile(std::string path, size_t maxBytes = kMaxBytes);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  /// Info lines are left out: the file is for what went wrong.
  void Write(LogLevel level, std::string_view text);
  const std::string& Path() const { return path_; }

 private:
  bool Open();
  void Rotate();

  std::string path_;
  size_t maxBytes_;
  std::FILE* file_ = nullptr;
  size_t size_ = 0;
  bool started_ = false;  // this run's first line is written
};

}  // namespace didud
