#pragma once
// A runtime for tests and headless runs: recording backends, a seed, a fresh temporary data
// folder that goes away with it, and saved progress whose disk a test may fill
// (SetDiskFault on Prefs().Path()).

#include <string>

#include "engine/runtime/engine_runtime.h"

namespace didud {

/// A temporary folder, made on construction and removed with everything in it after.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

/// Options beyond the defaults of a headless runtime.
struct HeadlessDef {
  uint64_t seed = 1;
  std::function<void(TypeRegistry&)> registerTypes;
  bool logToStderr = false;  ///< tests read the log instead
  /// "key=value" settings that replace those of assets/settings.json.
  std::vector<std::pair<std::string, std::string>> settingOverrides = {};
};

class HeadlessRuntime : private TempDir, public EngineRuntime {
 public:
  explicit HeadlessRuntime(HeadlessDef def = {});
  /// Steps `frames` frames of 1/60 s.
  void Frames(int frames);
  /// Steps 1/60 s frames until `seconds` of real time have passed.
  void Seconds(double seconds);
  const std::string& TempPath() const { return Path(); }
};

}  // namespace didud
