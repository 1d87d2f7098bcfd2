#pragma once
// Animation controllers and clip players, advanced each frame after routines and delayed
// calls, before tweens. The system owns the parsed controller files; the components own
// their playback and write the pose (the parts' local transforms) as they go.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/frame_system.h"
#include "engine/core/fwd.h"

namespace didud {

class Animated;
struct ControllerData;

class AnimationSystem : public FrameSystem {
 public:
  explicit AnimationSystem(Runtime& runtime);
  ~AnimationSystem() override;

  /// Advances every running Animator and ClipPlayer (enabled, object active in the
  /// hierarchy) by `gameSeconds`, in the order they started running.
  void Animate(double gameSeconds) override;

  /// The controller asset `name`, read on first use and kept for the runtime's life, so
  /// the pointer stays valid; null with `problem` set ("is not in the catalogue", or the
  /// file and what is wrong in it) when it cannot be used. A broken file is read once.
  const ControllerData* Controller(std::string_view name, std::string& problem);

  /// Called by Animated as it starts and stops running; one that starts during Animate
  /// waits for the next frame.
  void Add(Animated& animated);
  void Remove(Animated& animated);

 private:
  struct Loaded {
    std::unique_ptr<ControllerData> data;  // null when the file is broken
    std::string problem;
  };

  Runtime& runtime_;
  std::map<std::string, Loaded, std::less<>> controllers_;
  std::vector<Animated*> running_;  // holes (null) until the end of Animate
  bool holes_ = false;
};

/// Registers this folder's component types.
void RegisterAnimationTypes(TypeRegistry& registry);

}  // namespace didud
