#include "engine/core/log_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/runtime/headless_runtime.h"

namespace didud {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LogFileTest, KeepsTheWarningsAndErrorsOfTheLastRunsWithinItsBound) {
  TempDir dir;
  fs::path path = fs::path(dir.Path()) / "didud.log";
  constexpr size_t kBound = 2000;
  for (int run = 0; run < 2; ++run) {
    LogFile file(path.string(), kBound);
    AppLog log;
    log.SetSink(nullptr);
    log.SetFile(&file);
    log.Info("a level starts");
    log.Warning("run {}: a mesh is missing", run);
    log.Error("run {}: the disk is full", run);
  }
  std::string kept = ReadFile(path);
  EXPECT_EQ(kept.find("a level starts"), std::string::npos);  // infos stay out
  // Both runs, each opened by its own line, each line with its time.
  std::regex line(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[error\] run 1: the disk is full)");
  EXPECT_TRUE(std::regex_search(kept, line)) << kept;
  EXPECT_NE(kept.find("[warning] run 0: a mesh is missing"), std::string::npos);
  EXPECT_EQ(std::count(kept.begin(), kept.end(), '\n'), 6);

  // Past its bound the file moves to ".1" and starts again; no more than two are kept.
  {
    LogFile file(path.string(), kBound);
    for (int i = 0; i < 200; ++i) file.Write(LogLevel::Error, "a long run of the same error");
  }
  EXPECT_TRUE(fs::exists(path.string() + ".1"));
  EXPECT_FALSE(fs::exists(path.string() + ".2"));
  EXPECT_LE(fs::file_size(path), kBound + 100);
  EXPECT_LE(fs::file_size(path.string() + ".1"), kBound + 100);
}

TEST(LogFileTest, TheRuntimeKeepsItsLogInTheDataFolder) {
  HeadlessRuntime rt;
  rt.Log().Error("scene \"Nowhere\" did not load");
  EXPECT_NE(ReadFile(fs::path(rt.DataDir()) / "didud.log").find("scene \"Nowhere\""),
            std::string::npos);
  // A file it cannot write (a folder in its way) costs the lines, nothing more.
  TempDir dir;
  fs::create_directories(fs::path(dir.Path()) / "didud.log");
  LogFile blocked((fs::path(dir.Path()) / "didud.log").string());
  blocked.Write(LogLevel::Error, "lost");
}

}  // namespace
}  // namespace didud
