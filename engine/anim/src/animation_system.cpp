/*
 * Steps the listed animated components each frame and caches parsed controller files by name.
 * running_ and slot_ mirror each other: slot_ is a component's index in running_, or -1 when it is
 * not listed, so Remove finds the entry without a search. Controller data sits behind a unique_ptr
 * in the cache, so pointers handed out stay good while the cache grows.
 */
#include "engine/anim/animation_system.h"

#include <nlohmann/json.hpp>

#include "engine/anim/animated.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/anim/controller.h"
#include "engine/core/asset_catalogue.h"
#include "engine/core/json_file.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"

namespace didud {

AnimationSystem::AnimationSystem(Runtime& runtime) : runtime_(runtime) {}

AnimationSystem::~AnimationSystem() = default;

void AnimationSystem::Animate(double gameSeconds) {
  // By index and up to the count at the start: an event receiver may start or stop
  // other animated components.
  size_t count = running_.size();
  for (size_t i = 0; i < count; ++i)
    if (Animated* animated = running_[i]) animated->Advance(gameSeconds);
  // The gaps are closed after the loop, so no entry shifts while the list is being walked. With
  // [A, null, C], C moves to index 1, its slot_ becomes 1 and the size drops to 2.
  if (!holes_) return;
  size_t kept = 0;
  for (Animated* animated : running_) {
    if (!animated) continue;
    animated->slot_ = static_cast<int32_t>(kept);
    running_[kept++] = animated;
  }
  running_.resize(kept);
  holes_ = false;
}

void AnimationSystem::Add(Animated& animated) {
  if (animated.slot_ >= 0) return;
  animated.slot_ = static_cast<int32_t>(running_.size());
  running_.push_back(&animated);
}

void AnimationSystem::Remove(Animated& animated) {
  if (animated.slot_ < 0) return;
  // Blanked, not erased: Remove can run from inside Animate's loop, where erasing would shift the
  // next component into the index already done.
  running_[static_cast<size_t>(animated.slot_)] = nullptr;
  animated.slot_ = -1;
  holes_ = true;
}

const ControllerData* AnimationSystem::Controller(std::string_view name, std::string& problem) {
  auto known = controllers_.find(name);
  if (known == controllers_.end()) {
    // Not remembered: the catalogue may list it later.
    const AssetCatalogue& assets = runtime_.Assets();
    if (!assets.Has(AssetKind::Controller, name)) {
      problem = "is not in the catalogue";
      return nullptr;
    }
    std::string file = assets.FilePath(AssetKind::Controller, name);
    if (file.empty()) {
      problem = "has no file in the catalogue";
      return nullptr;
    }
    Loaded loaded;
    auto data = std::make_unique<ControllerData>();
    nlohmann::json doc;
    std::string error;
    if (ReadJsonFile(file, doc, error) &&
        ParseController(doc, file, runtime_.Types(), *data, error))
      loaded.data = std::move(data);
    else
      loaded.problem = "did not load: " + error;
    // Failures are stored as well, so a broken file is read once and later calls repeat its
    // problem text.
    known = controllers_.emplace(std::string(name), std::move(loaded)).first;
  }
  if (!known->second.data) problem = known->second.problem;
  return known->second.data.get();
}

void RegisterAnimationTypes(TypeRegistry& registry) {
  registry.Register<Animator>();
  registry.Register<ClipPlayer>();
}

}  // namespace didud
