#pragma once
// The composition root: builds one of each engine service, hands them to the core, and
// runs the frames in the engine's one order:
// callbacks posted from other threads, then the ad network's events -> input and pointer
// handlers -> start hooks due -> physics steps with contact events -> frame updates ->
// routines and delayed calls due -> animation and navigation -> tweens -> after-frame
// updates -> drawing -> end of frame (destroys, then a requested scene load).

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ads/ad_network.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"

namespace didud {

/// Options for EngineRuntime; moved in, never kept.
struct RuntimeDef {
  std::string assetDir = DIDUD_ASSET_DIR;  ///< scenes, prefabs, settings, the catalogue
  /// Where the build's generators put meshes, pictures and sounds: the catalogue's files
  /// under "generated/" resolve here.
  std::string generatedDir = DIDUD_GENERATED_DIR;
  std::string dataDir;                    ///< saved progress, captures, logs; must be set
  uint64_t seed = 1;                      ///< of every random draw
  std::unique_ptr<DeviceBackend> device;  ///< null: the recording backend
  std::unique_ptr<AudioBackend> audio;    ///< null: the recording backend
  std::unique_ptr<AdNetwork> ads;         ///< null: the scripted network
  /// "key=value" settings that replace those of assets/settings.json.
  std::vector<std::pair<std::string, std::string>> settingOverrides;
  /// Registers the component types beyond the engine's own (the game's).
  std::function<void(TypeRegistry&)> registerTypes;
  /// Echo log lines to stderr; the log keeps them either way.
  bool logToStderr = true;
  /// The SQLite VFS of the saved progress; empty for SQLite's own. Tests and scripts give
  /// DiskFaultVfs(), to fill the disk on purpose.
  std::string prefsVfs;
};

class SaveNotice;

class EngineRuntime : public Runtime {
 public:
  explicit EngineRuntime(RuntimeDef def);
  ~EngineRuntime() override;

  /// Runs one frame of `realSeconds` of real time (clamped to 1/3 s).
  void Step(double realSeconds);

 private:
  std::unique_ptr<DeviceBackend> device_;
  std::unique_ptr<AdNetwork> ads_;
  std::unique_ptr<PrefsStore> prefs_;
  std::unique_ptr<InputState> input_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<NavWorld> nav_;
  std::unique_ptr<AnimationSystem> animation_;
  std::unique_ptr<SaveNotice> saveNotice_;
};

}  // namespace didud
