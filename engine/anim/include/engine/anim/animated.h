#pragma once
// What Animator and ClipPlayer share: a controller asset bound on first use, the parts of
// the model its clips animate, writing a pose, and sending clip events to the object.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace didud {

struct ControllerData;

class Animated : public Component {
 public:
  ~Animated() override;

  /// Joins / leaves the AnimationSystem's frame: a disabled component, or one on an inactive
  /// object, keeps its pose and its playback exactly where they were.
  void OnEnabled() override;
  void OnDisabled() override;

  /// Called by AnimationSystem once per frame while this component is running.
  virtual void Advance(double gameSeconds) = 0;

 protected:
  /// The asset `ref` names, read again only when the name changed since the last call;
  /// `rebound` is then set so the caller starts its playback afresh. Null (logged once per
  /// name, with the object's path) when there is no such asset or it is broken.
  const ControllerData* Bind(const AssetRefBase& ref, bool& rebound);
  /// Writes the channels the playhead's clip animates into the parts' local transforms.
  void ApplyPose(const Playhead& playhead);
  /// Sends each event to this object by name, in order, then clears `fired`; stops early
  /// when a receiver disabled this component or rebound it.
  void SendEvents(std::vector<const ClipEvent*>& fired);
  /// "Root/Model: Animator", for log lines.
  std::string Where() const;

  std::vector<const ClipEvent*> fired_;  // scratch, reused each frame

 private:
  friend class AnimationSystem;
  Object* Part(int index);

  int32_t slot_ = -1;  // place in AnimationSystem's list while running
  bool bound_ = false;
  std::string boundName_;
  const ControllerData* data_ = nullptr;
  uint32_t bindings_ = 0;  // counts rebinds, so SendEvents notices one made by a receiver
  std::vector<Weak<Object>> parts_;
  std::vector<bool> partWarned_;
};

}  // namespace didud
