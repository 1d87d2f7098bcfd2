#pragma once
// One running game: its objects, its services and its frame loop. Nothing in the engine
// is global; components reach everything through their object's runtime, so tests run
// several runtimes side by side.
//
// One frame: callbacks posted from other threads -> input and pointer handlers -> start
// hooks due -> physics steps with contact events -> frame updates -> routines and
// delayed calls due -> animation and navigation -> tweens -> after-frame updates ->
// drawing -> end of frame (destroys, then a requested scene load).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/audio/audio_backend.h"
#include "engine/core/fwd.h"
#include "engine/core/handle.h"
#include "engine/core/main_thread_queue.h"
#include "engine/platform/device.h"

namespace didud {

class AnimationSystem;
class AppLog;
class AssetCatalogue;
class AudioSystem;
class DelayedCalls;
class FrameSystem;
class GameClock;
class InputState;
class NavWorld;
class PhysicsWorld;
class PrefsStore;
class RandomSource;
class RoutineRunner;
class SceneLoader;
class Settings;
class TweenManager;
class UiSystem;

/// Options for Runtime; moved in, never kept.
struct RuntimeDef {
  std::string assetDir = DIDUD_ASSET_DIR;  ///< scenes, prefabs, settings, the catalogue
  /// Where the build's generators put meshes, pictures and sounds: the catalogue's files
  /// under "generated/" resolve here.
  std::string generatedDir = DIDUD_GENERATED_DIR;
  std::string dataDir;                    ///< saved progress, captures, logs; must be set
  uint64_t seed = 1;                      ///< of every random draw
  std::unique_ptr<DeviceBackend> device;  ///< null: the recording backend
  std::unique_ptr<AudioBackend> audio;    ///< null: the recording backend
  /// "key=value" settings that replace those of assets/settings.json.
  std::vector<std::pair<std::string, std::string>> settingOverrides;
  /// Registers the component types beyond the engine's own (the game's).
  std::function<void(TypeRegistry&)> registerTypes;
  /// Echo log lines to stderr; the log keeps them either way.
  bool logToStderr = true;
};

class Runtime {
 public:
  explicit Runtime(RuntimeDef def);
  virtual ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  /// Runs one frame of `realSeconds` of real time (clamped to 1/3 s).
  void Step(double realSeconds);

  AppLog& Log() const { return *log_; }
  HandleTable& Handles() { return handles_; }
  TypeRegistry& Types() const { return *types_; }
  World& GetWorld() const { return *world_; }
  GameClock& Time() const { return *clock_; }
  RoutineRunner& Routines() const { return *routines_; }
  DelayedCalls& Delayed() const { return *delayed_; }
  TweenManager& Tweens() const { return *tweens_; }
  InputState& Input() const { return *input_; }
  UiSystem& Ui() const { return *ui_; }
  PhysicsWorld& Physics() const { return *physics_; }
  NavWorld& Navigation() const { return *nav_; }
  AnimationSystem& Animation() const { return *animation_; }
  AudioSystem& Audio() const { return *audio_; }
  PrefsStore& Prefs() const { return *prefs_; }
  DeviceBackend& Device() const { return *device_; }
  RandomSource& Random() const { return *random_; }
  const Settings& GetSettings() const { return *settings_; }
  AssetCatalogue& Assets() const { return *assets_; }
  const std::string& AssetDir() const { return assetDir_; }
  const std::string& DataDir() const { return dataDir_; }

  // Objects.
  Object& CreateObject(std::string name, Object* parent = nullptr);
  /// A live copy of `original` at a scene position and rotation, as a scene root.
  Object* Instantiate(const Object& original, glm::vec3 position, glm::quat rotation);
  /// A new instance of a prefab ("Prefabs/Music") as a scene root; null, with a log
  /// line, when the prefab is unknown or broken.
  Object* Instantiate(std::string_view prefab);
  Object* Instantiate(std::string_view prefab, glm::vec3 position, glm::quat rotation);
  /// Takes effect at the end of the frame `delay` game seconds from now; handles to it
  /// read empty from then on.
  void Destroy(Object& object, double delay = 0);
  /// Keeps a root object (and its subtree) alive across scene loads.
  void KeepAlive(Object& object);
  /// First object active in the hierarchy with this name / tag, in hierarchy order.
  Object* Find(std::string_view name) const;
  Object* FindWithTag(std::string_view tag) const;
  std::vector<Object*> FindAllWithTag(std::string_view tag) const;

  // Scenes.
  /// Loads assets/scenes/NAME.json at the end of the frame; an unknown or broken scene
  /// logs an error and keeps the current one.
  void LoadScene(std::string name);
  /// The same, at once; for start-up and tests, never from inside a frame.
  bool LoadSceneNow(const std::string& name);
  /// Loads a scene from JSON text, at once (tests build small scenes this way).
  bool LoadSceneFromJson(const std::string& name, std::string_view json);
  const std::string& SceneName() const { return sceneName_; }
  /// Called after every scene load with the new scene's name.
  int AddSceneLoadedListener(std::function<void(const std::string&)> listener);
  void RemoveSceneLoadedListener(int id);

  /// Safe from any thread: runs `callback` on the main thread at the next frame's start.
  void Post(std::function<void()> callback) { posted_.Post(std::move(callback)); }

  /// The system is called at its place in each frame until removed; not owned.
  void AddSystem(FrameSystem& system);
  void RemoveSystem(FrameSystem& system);

 private:
  void FinishSceneLoad(const std::string& name, std::vector<std::unique_ptr<Object>> roots);
  void RunDelayedDestroys();

  std::string assetDir_;
  std::string dataDir_;
  std::unique_ptr<AppLog> log_;
  HandleTable handles_;
  std::unique_ptr<TypeRegistry> types_;
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<AssetCatalogue> assets_;
  std::unique_ptr<RandomSource> random_;
  std::unique_ptr<DeviceBackend> device_;
  std::unique_ptr<PrefsStore> prefs_;
  std::unique_ptr<GameClock> clock_;
  std::unique_ptr<InputState> input_;
  std::unique_ptr<RoutineRunner> routines_;
  std::unique_ptr<DelayedCalls> delayed_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<NavWorld> nav_;
  std::unique_ptr<AnimationSystem> animation_;
  std::unique_ptr<SceneLoader> loader_;
  std::unique_ptr<World> world_;
  MainThreadQueue posted_;
  std::vector<FrameSystem*> systems_;
  std::string sceneName_;
  std::string pendingScene_;
  bool scenePending_ = false;
  std::vector<std::pair<int, std::function<void(const std::string&)>>> sceneListeners_;
  int nextListenerId_ = 1;
  std::vector<std::pair<double, Weak<Object>>> delayedDestroys_;
};

}  // namespace didud
