/*
 * Appends warnings and errors, stamped with local time, to a file that is opened by the first such
 * line; info lines are skipped. Once the file reaches its size limit it is renamed with ".1"
 * added, and the next line starts a new one. If the file cannot be opened the line is dropped, and
 * the next write tries again.
 */
#include "engine/core/log_file.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace didud {

namespace {

std::string LocalTime() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  long millis = static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[40];
  // Returns the length without the closing null, 19 for a four-digit year, so the milliseconds are
  // written straight after the seconds.
  size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  std::snprintf(text + length, sizeof text - length, ".%03ld", millis);
  return text;
}

}  // namespace

LogFile::LogFile(std::string path, size_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {}

LogFile::~LogFile() {
  if (file_) std::fclose(file_);
}

bool LogFile::Open() {
  if (file_) return true;
  file_ = std::fopen(path_.c_str(), "a");
  if (!file_) return false;
  std::error_code ec;
  // The file may hold lines from earlier runs, and these count towards the limit.
  size_ = static_cast<size_t>(std::filesystem::file_size(path_, ec));
  return true;
}

void LogFile::Rotate() {
  std::fclose(file_);
  file_ = nullptr;
  std::error_code ec;
  // Replaces an earlier ".1" file, so at most one old file is kept.
  std::filesystem::rename(path_, path_ + ".1", ec);
  size_ = 0;
}

void LogFile::Write(LogLevel level, std::string_view text) {
  if (level == LogLevel::Info || !Open()) return;
  std::string line;
  // The flag stays set through a rotation, so the heading appears once for each LogFile and not at
  // the top of every new file.
  if (!started_) {
    line = "---- " + LocalTime() + " a run starts\n";
    started_ = true;
  }
  line += LocalTime() + " [" + LogLevelName(level) + "] ";
  line.append(text);
  line += '\n';
  // One write a line, flushed at once: what was written is there whatever happens next.
  if (std::fputs(line.c_str(), file_) >= 0 && std::fflush(file_) == 0) size_ += line.size();
  // Checked after the write, so a line is never split between files: with a limit of 1000, a
  // 100-byte line at 950 brings the file to 1050 and then rotates it.
  if (size_ >= maxBytes_) Rotate();
}

}  // namespace didud
