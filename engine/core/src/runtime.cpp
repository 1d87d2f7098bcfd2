/*
 * Owns the engine's core services and the world, and is the entry point for creating, copying,
 * destroying and finding objects and for changing scenes. New objects are built detached and
 * attached when complete. Delayed destroys and scene requests made inside a frame are stored and
 * carried out by EndFrame. A scene change builds the new objects first and replaces the current
 * scene only if that worked, then tells the systems and after them the listeners.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <cassert>

#include "engine/core/asset_catalogue.h"
#include "engine/core/delayed_calls.h"
#include "engine/core/frame_system.h"
#include "engine/core/log.h"
#include "engine/core/log_file.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/routine_runner.h"
#include "engine/core/scene_loader.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace didud {

// The order matters: the settings and the catalogue take the log, so it comes first, and the
// loader and the world take the whole runtime, so they come last. The log file's path is made from
// dataDir_, which therefore has to be initialised before logFile_.
Runtime::Runtime(CoreDef def)
    : assetDir_(std::move(def.assetDir)),
      dataDir_(std::move(def.dataDir)),
      logFile_(std::make_unique<LogFile>(dataDir_.empty() ? "" : dataDir_ + "/didud.log")),
      log_(std::make_unique<AppLog>()) {
  if (!def.logToStderr) log_->SetSink(nullptr);
  log_->SetFile(logFile_.get());
  types_ = std::make_unique<TypeRegistry>();
  settings_ = std::make_unique<Settings>(assetDir_ + "/settings.json", *log_);
  for (auto& [key, value] : def.settingOverrides) settings_->Override(key, value);
  assets_ = std::make_unique<AssetCatalogue>(assetDir_, *log_, def.generatedDir);
  random_ = std::make_unique<RandomSource>(def.seed);
  clock_ = std::make_unique<GameClock>();
  routines_ = std::make_unique<RoutineRunner>();
  delayed_ = std::make_unique<DelayedCalls>();
  loader_ = std::make_unique<SceneLoader>(*this);
  world_ = std::make_unique<World>(*this);
}

// Objects go before the members are destroyed, so their teardown can still reach the log, the
// routines and the other services.
Runtime::~Runtime() {
  DestroyObjects();
}

void Runtime::DestroyObjects() {
  world_.reset();
}

void Runtime::EnterPhase(FramePhase phase) {
  assert(FollowsInFrame(phase_, phase) && "the frame order is broken, or a frame ran in a frame");
  phase_ = phase;
}

// Closes a frame. The scene change comes last, after this frame's destroys have been handled.
void Runtime::EndFrame() {
  RunDelayedDestroys();
  world_->EndFrame();
  if (scenePending_) {
    // Cleared before loading, so that a LoadScene call made during the load stays requested for
    // the next EndFrame.
    scenePending_ = false;
    LoadSceneFile(pendingScene_);
  }
}

Object& Runtime::CreateObject(std::string name, Object* parent) {
  assert((!parent || Owns(*parent)) && "a parent of another runtime");
  return world_->CreateObject(std::move(name), parent);
}

Object* Runtime::Instantiate(const Object& original, glm::vec3 position, glm::quat rotation) {
  assert(Owns(original) && "a copy of another runtime's object would share its references");
  std::unique_ptr<Object> copy = world_->Copy(original);
  // Placed while still detached, so whatever Attach sets off already sees the final position and
  // rotation. The scale stays the original's.
  copy->SetLocalPosition(position);
  copy->SetLocalRotation(rotation);
  return &world_->Attach(std::move(copy));
}

// Null when the prefab cannot be built; BuildPrefab has logged the reason by then. The prefab
// keeps its own position and rotation.
Object* Runtime::Instantiate(std::string_view prefab) {
  std::unique_ptr<Object> built = loader_->BuildPrefab(prefab);
  return built ? &world_->Attach(std::move(built)) : nullptr;
}

Object* Runtime::Instantiate(std::string_view prefab, glm::vec3 position, glm::quat rotation) {
  std::unique_ptr<Object> built = loader_->BuildPrefab(prefab);
  if (!built) return nullptr;
  built->SetLocalPosition(position);
  built->SetLocalRotation(rotation);
  return &world_->Attach(std::move(built));
}

void Runtime::Destroy(Object& object, double delay) {
  assert(Owns(object) && "destroying another runtime's object");
  if (delay <= 0) {
    world_->Destroy(object);
    return;
  }
  // Stores the due time on the game clock. The object may go away earlier by another route, which
  // RunDelayedDestroys allows for.
  delayedDestroys_.push_back({clock_->Now() + delay, &object});
}

void Runtime::RunDelayedDestroys() {
  double now = clock_->Now();
  std::erase_if(delayedDestroys_, [&](const auto& entry) {
    // The tolerance absorbs rounding: a due time of 0.1 + 0.2 is slightly above 0.3, yet counts as
    // reached at 0.3.
    if (entry.first > now + 1e-9) return false;
    // Get gives null if the object is already gone; the entry is then simply dropped.
    if (Object* object = entry.second.Get()) world_->Destroy(*object);
    return true;
  });
}

void Runtime::KeepAlive(Object& object) {
  assert(Owns(object) && "keeping another runtime's object");
  world_->KeepAlive(object);
}
Object* Runtime::Find(std::string_view name) const {
  return world_->Find(name);
}
Object* Runtime::FindWithTag(std::string_view tag) const {
  return world_->FindWithTag(tag);
}
std::vector<Object*> Runtime::FindAllWithTag(std::string_view tag) const {
  return world_->FindAllWithTag(tag);
}

// Only notes the request, which EndFrame carries out. Of several calls in one frame the last one
// wins.
void Runtime::LoadScene(std::string name) {
  pendingScene_ = std::move(name);
  scenePending_ = true;
}

bool Runtime::LoadSceneNow(const std::string& name) {
  assert(phase_ == FramePhase::Between && "a scene loaded at once inside a frame: use LoadScene");
  return LoadSceneFile(name);
}

// Builds every root before touching the world, so an unknown or broken scene returns false with
// the current one intact.
bool Runtime::LoadSceneFile(const std::string& name) {
  if (!assets_->Has(AssetKind::Scene, name)) {
    log_->Error("unknown scene \"{}\": the current scene stays", name);
    return false;
  }
  std::vector<std::unique_ptr<Object>> roots;
  if (!loader_->BuildScene(assets_->FilePath(AssetKind::Scene, name), roots)) {
    log_->Error("scene \"{}\" did not load: the current scene stays", name);
    return false;
  }
  FinishSceneLoad(name, std::move(roots));
  return true;
}

bool Runtime::LoadSceneFromJson(const std::string& name, std::string_view json) {
  assert(phase_ == FramePhase::Between && "a scene loaded at once inside a frame: use LoadScene");
  std::vector<std::unique_ptr<Object>> roots;
  if (!loader_->BuildSceneFromJson(name, json, roots)) return false;
  FinishSceneLoad(name, std::move(roots));
  return true;
}

// The old scene is destroyed and flushed before the new one is attached, so the two never share
// the world. The name is set in between, so code that runs during AttachScene already reads the
// new one.
void Runtime::FinishSceneLoad(const std::string& name, std::vector<std::unique_ptr<Object>> roots) {
  world_->DestroyScene();
  world_->FlushDestroyed();
  sceneName_ = name;
  world_->AttachScene(std::move(roots));
  // Walks systems_ itself, so SceneLoaded must not add or remove systems.
  for (FrameSystem* system : systems_) system->SceneLoaded();
  // A copy, so a listener may add or remove listeners. One removed during this pass is still
  // called, and one added waits for the next scene.
  auto listeners = sceneListeners_;
  for (auto& [id, listener] : listeners) listener(name);
}

// The returned id is what RemoveSceneLoadedListener takes; ids count up and are not reused after a
// removal.
int Runtime::AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
  sceneListeners_.emplace_back(nextListenerId_, std::move(listener));
  return nextListenerId_++;
}

void Runtime::RemoveSceneLoadedListener(int id) {
  std::erase_if(sceneListeners_, [id](const auto& entry) { return entry.first == id; });
}

// The system is not owned: it has to stay alive until RemoveSystem. Systems hear of a new scene in
// the order they were added.
void Runtime::AddSystem(FrameSystem& system) {
  systems_.push_back(&system);
}
void Runtime::RemoveSystem(FrameSystem& system) {
  std::erase(systems_, &system);
}

}  // namespace didud
