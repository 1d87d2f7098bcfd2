/*
 * Common machinery for components that play clips: being listed in the animation system while
 * enabled, binding a controller asset by name, writing a clip's pose to the parts and sending its
 * events. Bind comes first, because it sets data_ and sizes parts_ and partWarned_, which Part
 * indexes without a check. A step then runs ApplyPose before SendEvents, so receivers find the
 * object already posed.
 */
#include "engine/anim/animated.h"

#include <cassert>

#include "engine/anim/animation_system.h"
#include "engine/anim/controller.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"

namespace didud {

Animated::~Animated() {
  // Destroying deactivates first, which takes the component out of the system's list.
  assert(slot_ < 0);
}

void Animated::OnEnabled() {
  GetRuntime().Animation().Add(*this);
}

void Animated::OnDisabled() {
  GetRuntime().Animation().Remove(*this);
}

std::string Animated::Where() const {
  return Owner().Path() + ": " + Type().name;
}

// Marks the name as bound before loading, so a failed load is remembered too: the next call with
// the same name returns null without another error. rebound is true on the first call and on a
// change of name, even to an empty or failing one, and tells the caller to drop its own state.
const ControllerData* Animated::Bind(const AssetRefBase& ref, bool& rebound) {
  rebound = false;
  if (bound_ && boundName_ == ref.name) return data_;
  bound_ = true;
  boundName_ = ref.name;
  data_ = nullptr;
  ++bindings_;
  rebound = true;
  parts_.clear();
  partWarned_.clear();
  if (ref.name.empty()) return nullptr;
  std::string problem;
  data_ = GetRuntime().Animation().Controller(ref.name, problem);
  if (!data_) {
    GetRuntime().Log().Error("{}: controller \"{}\" {}", Where(), ref.name, problem);
    return nullptr;
  }
  parts_.resize(data_->parts.size());
  partWarned_.assign(data_->parts.size(), false);
  return data_;
}

Object* Animated::Part(int index) {
  auto i = static_cast<size_t>(index);
  if (Object* part = parts_[i].Get()) return part;
  // Looked up again while missing: the model may be instantiated under the object later.
  const std::string& path = data_->parts[i];
  Object* part = path.empty() ? &Owner() : Owner().FindPath(path);
  if (part) {
    parts_[i].Set(part);
  } else if (!partWarned_[i]) {
    partWarned_[i] = true;
    GetRuntime().Log().Warning("{}: {}: no part \"{}\" under the object to animate", Where(),
                               data_->file, path);
  }
  return part;
}

void Animated::ApplyPose(const Playhead& playhead) {
  if (!playhead.clip) return;
  for (const Track& track : playhead.clip->tracks) {
    Object* part = Part(track.part);
    if (!part) continue;
    glm::vec4 v = track.Sample(playhead.time);
    switch (track.channel) {
      case Channel::Position:
        part->SetLocalPosition(glm::vec3(v));
        break;
      case Channel::Euler:
        part->SetLocalRotation(EulerToQuat(glm::vec3(v)));
        break;
      case Channel::Quaternion:
        // glm::quat takes w first, while the track stores x, y, z, w.
        part->SetLocalRotation(glm::normalize(glm::quat(v.w, v.x, v.y, v.z)));
        break;
      case Channel::Scale:
        part->SetLocalScale(glm::vec3(v));
        break;
    }
  }
}

void Animated::SendEvents(std::vector<const ClipEvent*>& fired) {
  // The count is compared, not the name: a receiver that rebinds to another asset and back leaves
  // the name equal but the count two higher.
  uint32_t binding = bindings_;
  for (const ClipEvent* event : fired) {
    Owner().SendMessage(event->method, event->arg);
    // A receiver may disable this component or point it at another asset; the rest of
    // this frame's events belong to the playback it just left.
    if (!IsActiveAndEnabled() || bindings_ != binding) break;
  }
  fired.clear();
}

}  // namespace didud
