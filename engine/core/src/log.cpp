/*
 * Passes each line to the sink, then to the log file if there is one, and keeps the latest lines
 * in memory for Contains to search. Errors are counted separately, so the count still includes
 * lines that have dropped out of memory.
 */
#include "engine/core/log.h"

#include <cstdio>

#include "engine/core/log_file.h"

namespace didud {

AppLog::AppLog(size_t keep) : keep_(keep) {
  sink_ = [](LogLevel level, std::string_view text) {
    // A string_view need not end in a null character, so the length is passed along with the text.
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()),
                 text.data());
  };
}

void AppLog::Write(LogLevel level, std::string text) {
  if (level == LogLevel::Error) ++errors_;
  if (sink_) sink_(level, text);
  if (file_) file_->Write(level, text);
  // The text is moved away here, so this must come after the sink and the file have used it.
  recent_.push_back({level, std::move(text)});
  if (recent_.size() > keep_) recent_.pop_front();
}

bool AppLog::Contains(std::string_view text) const {
  for (const LogLine& line : recent_)
    if (line.text.find(text) != std::string::npos) return true;
  return false;
}

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

}  // namespace didud
