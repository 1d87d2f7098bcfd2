#pragma once
// The application log: plain lines with a level, kept in a ring for the state dump, echoed to
// a sink (stderr by default; tests and headless runs may capture it) and, warnings and errors,
// to the log file of the data folder.

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/format.h"

namespace didud {

enum class LogLevel { Info, Warning, Error };

class LogFile;

struct LogLine {
  LogLevel level;
  std::string text;
};

class AppLog {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  /// Lines go to stderr until SetSink replaces it; the ring keeps the last `keep` lines.
  explicit AppLog(size_t keep = 200);

  /// nullptr silences the echo; the ring still records every line.
  void SetSink(Sink sink) { sink_ = std::move(sink); }
  /// Lines also go to this file while it is set (null: to none); not owned.
  void SetFile(LogFile* file) { file_ = file; }

  void Write(LogLevel level, std::string text);

  template <class... Args>
  void Info(std::string_view pattern, const Args&... args) {
    Write(LogLevel::Info, Format(pattern, args...));
  }
  template <class... Args>
  void Warning(std::string_view pattern, const Args&... args) {
    Write(LogLevel::Warning, Format(pattern, args...));
  }
  template <class... Args>
  void Error(std::string_view pattern, const Args&... args) {
    Write(LogLevel::Error, Format(pattern, args...));
  }

  /// The most recent lines, oldest first.
  const std::deque<LogLine>& Recent() const { return recent_; }
  /// True if any kept line contains `text`.
  bool Contains(std::string_view text) const;
  size_t ErrorCount() const { return errors_; }

 private:
  size_t keep_;
  std::deque<LogLine> recent_;
  size_t errors_ = 0;
  Sink sink_;
  LogFile* file_ = nullptr;
};

const char* LogLevelName(LogLevel level);

}  // namespace didud
