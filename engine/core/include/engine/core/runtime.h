#pragma once
// What a component reaches of one running game: its objects, its clock, its scenes and
// every service, by reference. Nothing in the engine is global; components reach
// everything through their object's runtime, so tests run several runtimes side by side.
// The services beyond the core are built, and the frames run, by the composition root
// (engine/runtime), which derives from this class.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/frame_phase.h"
#include "engine/core/fwd.h"
#include "engine/core/handle.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/transform_pool.h"

namespace didud {

class AdNetwork;
class AnimationSystem;
class AppLog;
class LogFile;
class AssetCatalogue;
class AudioSystem;
class DelayedCalls;
class DeviceBackend;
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

/// What the core itself is built from; the composition root fills it from its own def.
struct CoreDef {
  std::string assetDir;      ///< scenes, prefabs, settings, the catalogue
  std::string generatedDir;  ///< where the catalogue's "generated/" files resolve
  std::string dataDir;       ///< saved progress, captures, logs
  uint64_t seed = 1;         ///< of every random draw
  /// "key=value" settings that replace those of assets/settings.json.
  std::vector<std::pair<std::string, std::string>> settingOverrides;
  bool logToStderr = true;  ///< echo log lines to stderr; the log keeps them either way
};

/// The services beyond the core; owned by the composition root, which outlives the core's
/// use of them.
struct RuntimeServices {
  TweenManager* tweens = nullptr;
  InputState* input = nullptr;
  UiSystem* ui = nullptr;
  PhysicsWorld* physics = nullptr;
  NavWorld* nav = nullptr;
  AnimationSystem* animation = nullptr;
  AudioSystem* audio = nullptr;
  PrefsStore* prefs = nullptr;
  DeviceBackend* device = nullptr;
  AdNetwork* ads = nullptr;
};

class Runtime {
 public:
  virtual ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  AppLog& Log() const { return *log_; }
  HandleTable& Handles() { return handles_; }
  TransformPool& Transforms() { return transforms_; }
  /// An object or component of this runtime: a handle of another one would name something
  /// else here. Handing a runtime another's is our bug (asserted in debug builds).
  bool Owns(const Handled& handled) const { return handled.GetHandleTable() == &handles_; }
  /// Which part of a frame is running; Between outside one.
  FramePhase Phase() const { return phase_; }
  TypeRegistry& Types() const { return *types_; }
  World& GetWorld() const { return *world_; }
  GameClock& Time() const { return *clock_; }
  RoutineRunner& Routines() const { return *routines_; }
  DelayedCalls& Delayed() const { return *delayed_; }
  RandomSource& Random() const { return *random_; }
  const Settings& GetSettings() const { return *settings_; }
  AssetCatalogue& Assets() const { return *assets_; }
  const std::string& AssetDir() const { return assetDir_; }
  const std::string& DataDir() const { return dataDir_; }
  TweenManager& Tweens() const { return *services_.tweens; }
  InputState& Input() const { return *services_.input; }
  UiSystem& Ui() const { return *services_.ui; }
  PhysicsWorld& Physics() const { return *services_.physics; }
  NavWorld& Navigation() const { return *services_.nav; }
  AnimationSystem& Animation() const { return *services_.animation; }
  AudioSystem& Audio() const { return *services_.audio; }
  PrefsStore& Prefs() const { return *services_.prefs; }
  DeviceBackend& Device() const { return *services_.device; }
  AdNetwork& Ads() const { return *services_.ads; }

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
  /// The same, at once; for start-up and tests, never from inside a frame (asserted):
  /// a button's handler uses LoadScene.
  bool LoadSceneNow(const std::string& name);
  /// Loads a scene from JSON text, at once (tests build small scenes this way); never from
  /// inside a frame either.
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

 protected:
  explicit Runtime(CoreDef def);
  /// Every pointer must be set, before the first scene loads.
  void BindServices(RuntimeServices services) { services_ = services; }
  /// Destroys every object while the services still stand: their last hooks may use them.
  void DestroyObjects();

  // The core's parts of a frame, for the composition root's frame order.
  void RunPosted() { posted_.RunPosted(); }
  const std::vector<FrameSystem*>& Systems() const { return systems_; }
  /// The composition root enters each part of a frame as it runs it, and Between after the
  /// last; a part out of order, or a frame begun inside another (a hook stepping its own
  /// runtime), is our bug (asserted in debug builds).
  void EnterPhase(FramePhase phase);
  /// Delayed destroys due, the frame's destroys, then a requested scene load.
  void EndFrame();

 private:
  bool LoadSceneFile(const std::string& name);
  void FinishSceneLoad(const std::string& name, std::vector<std::unique_ptr<Object>> roots);
  void RunDelayedDestroys();

  std::string assetDir_;
  std::string dataDir_;
  std::unique_ptr<LogFile> logFile_;  // before the log, so it outlives the log's last line
  std::unique_ptr<AppLog> log_;
  HandleTable handles_;
  TransformPool transforms_;  // before anything that holds objects, so it outlives them
  std::unique_ptr<TypeRegistry> types_;
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<AssetCatalogue> assets_;
  std::unique_ptr<RandomSource> random_;
  std::unique_ptr<GameClock> clock_;
  std::unique_ptr<RoutineRunner> routines_;
  std::unique_ptr<DelayedCalls> delayed_;
  RuntimeServices services_;
  std::unique_ptr<SceneLoader> loader_;
  std::unique_ptr<World> world_;
  MainThreadQueue posted_;
  std::vector<FrameSystem*> systems_;
  std::string sceneName_;
  std::string pendingScene_;
  bool scenePending_ = false;
  FramePhase phase_ = FramePhase::Between;
  std::vector<std::pair<int, std::function<void(const std::string&)>>> sceneListeners_;
  int nextListenerId_ = 1;
  std::vector<std::pair<double, Weak<Object>>> delayedDestroys_;
};

}  // namespace didud
