/*
 * Runs the engine in a throwaway data directory and moves its time by hand, in steps of a sixtieth
 * of a second.
 */
#include "engine/runtime/headless_runtime.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/prefs/disk_fault.h"

namespace didud {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "didud-XXXXXX").string();
  // mkdtemp fills in the X's in place; when it fails, path_ stays empty and the destructor removes
  // nothing.
  if (char* made = mkdtemp(pattern.data())) path_ = made;
}

TempDir::~TempDir() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

namespace {
RuntimeDef MakeDef(const std::string& dataDir, HeadlessDef def) {
  RuntimeDef out;
  out.dataDir = dataDir;
  out.seed = def.seed;
  out.registerTypes = std::move(def.registerTypes);
  out.logToStderr = def.logToStderr;
  out.prefsVfs = DiskFaultVfs();
  out.settingOverrides = std::move(def.settingOverrides);
  return out;
}
}  // namespace

// MakeDef reads Path(), so the TempDir base has to be constructed before EngineRuntime.
HeadlessRuntime::HeadlessRuntime(HeadlessDef def)
    : TempDir(), EngineRuntime(MakeDef(Path(), std::move(def))) {}

void HeadlessRuntime::Frames(int frames) {
  for (int i = 0; i < frames; ++i) Step(1.0 / 60.0);
}

void HeadlessRuntime::Seconds(double seconds) {
  // Rounds to the nearest whole frame: 0.25 s runs 15 frames, 0.01 s runs 1.
  Frames(static_cast<int>(std::lround(seconds * 60)));
}

}  // namespace didud
