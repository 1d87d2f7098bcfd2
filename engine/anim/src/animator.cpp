/*
 * Runs a controller's layers as state machines and poses the object from each layer's current
 * state. values_ and layers_ match the controller's own lists index for index, so a Condition's
 * param works in both. Getters and setters go through Data first, which rebuilds the two lists
 * when the controller name changed; a setter just stores its value, and transitions react to it in
 * the next Advance. There each layer moves its playhead, takes at most one transition and applies
 * its pose, and the events of all layers are sent together at the end.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace didud {

namespace {

// One bit per kind, so a call can accept several: Bool is 1, Float 2 and Trigger 4, which makes
// kOnOff 5.
constexpr unsigned Bit(ParamKind kind) {
  return 1u << static_cast<unsigned>(kind);
}
constexpr unsigned kOnOff = Bit(ParamKind::Bool) | Bit(ParamKind::Trigger);

const char* KindName(ParamKind kind) {
  switch (kind) {
    case ParamKind::Bool:
      return "bool";
    case ParamKind::Float:
      return "float";
    case ParamKind::Trigger:
      return "trigger";
  }
  return "?";
}

// Exit times are compared against sums of frame steps, which land a hair short of round
// fractions; without the slack a 0.5 s clip would leave a frame late.
constexpr double kExitSlack = 1e-9;

}  // namespace

void Animator::Describe(TypeBuilder<Animator>& type) {
  type.Field("controller", &Animator::controller);
}

int Animator::StringToHash(std::string_view name) {
  return HashParameterName(name);
}

// Bind reports a new name once; values, layers and warned ids are then reset for the new file.
// After a failed load the lists stay empty, so the layer bounds checks elsewhere turn calls away.
const ControllerData* Animator::Data() {
  bool rebound = false;
  const ControllerData* data = Bind(controller, rebound);
  if (!rebound) return data;
  values_.clear();
  layers_.clear();
  warnedIds_.clear();
  if (!data) return nullptr;
  if (data->layers.empty())
    GetRuntime().Log().Warning("{}: controller \"{}\" has no layers to play", Where(),
                               controller.name);
  for (const ParamDef& param : data->parameters)
    values_.push_back({param.defaultBool, param.defaultFloat});
  layers_.resize(data->layers.size());
  for (size_t i = 0; i < layers_.size(); ++i)
    Enter(data->layers[i], layers_[i], data->layers[i].defaultState);
  return data;
}

// Turns an id into an index into values_, or -1 if the parameter is missing or of a kind the call
// doesn't accept. Each id is warned about once per binding, whichever call came first, so a script
// that sets it every frame doesn't fill the log. Setters ignore -1; getters answer false or 0.
int Animator::Param(int id, std::string_view name, unsigned kinds, const char* call) {
  const ControllerData* data = Data();
  if (!data) return -1;
  int index = data->FindParameter(id);
  if (index >= 0 && (kinds & Bit(data->parameters[static_cast<size_t>(index)].kind))) return index;
  if (std::find(warnedIds_.begin(), warnedIds_.end(), id) != warnedIds_.end()) return -1;
  warnedIds_.push_back(id);
  std::string label =
      name.empty() ? "with id " + std::to_string(id) : "\"" + std::string(name) + "\"";
  if (index < 0)
    GetRuntime().Log().Warning("{}: {}: controller \"{}\" has no parameter {}", Where(), call,
                               controller.name, label);
  else
    GetRuntime().Log().Warning("{}: {}: parameter {} is a {}", Where(), call, label,
                               KindName(data->parameters[static_cast<size_t>(index)].kind));
  return -1;
}

void Animator::WriteBool(int index, bool value) {
  if (index >= 0) values_[static_cast<size_t>(index)].on = value;
}

void Animator::SetBool(std::string_view name, bool value) {
  WriteBool(Param(StringToHash(name), name, kOnOff, "SetBool"), value);
}
void Animator::SetBool(int id, bool value) {
  WriteBool(Param(id, {}, kOnOff, "SetBool"), value);
}
void Animator::SetTrigger(std::string_view name) {
  WriteBool(Param(StringToHash(name), name, Bit(ParamKind::Trigger), "SetTrigger"), true);
}
void Animator::SetTrigger(int id) {
  WriteBool(Param(id, {}, Bit(ParamKind::Trigger), "SetTrigger"), true);
}
void Animator::ResetTrigger(std::string_view name) {
  WriteBool(Param(StringToHash(name), name, Bit(ParamKind::Trigger), "ResetTrigger"), false);
}
void Animator::ResetTrigger(int id) {
  WriteBool(Param(id, {}, Bit(ParamKind::Trigger), "ResetTrigger"), false);
}

void Animator::SetFloat(std::string_view name, float value) {
  int index = Param(StringToHash(name), name, Bit(ParamKind::Float), "SetFloat");
  if (index >= 0) values_[static_cast<size_t>(index)].number = value;
}
void Animator::SetFloat(int id, float value) {
  int index = Param(id, {}, Bit(ParamKind::Float), "SetFloat");
  if (index >= 0) values_[static_cast<size_t>(index)].number = value;
}

bool Animator::GetBool(std::string_view name) {
  int index = Param(StringToHash(name), name, kOnOff, "GetBool");
  return index >= 0 && values_[static_cast<size_t>(index)].on;
}
bool Animator::GetBool(int id) {
  int index = Param(id, {}, kOnOff, "GetBool");
  return index >= 0 && values_[static_cast<size_t>(index)].on;
}
float Animator::GetFloat(std::string_view name) {
  int index = Param(StringToHash(name), name, Bit(ParamKind::Float), "GetFloat");
  return index >= 0 ? values_[static_cast<size_t>(index)].number : 0.0f;
}
float Animator::GetFloat(int id) {
  int index = Param(id, {}, Bit(ParamKind::Float), "GetFloat");
  return index >= 0 ? values_[static_cast<size_t>(index)].number : 0.0f;
}

int Animator::LayerCount() {
  Data();
  return static_cast<int>(layers_.size());
}

std::string_view Animator::CurrentStateName(int layer) {
  const ControllerData* data = Data();
  if (!data || layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
  auto i = static_cast<size_t>(layer);
  return data->layers[i].states[static_cast<size_t>(layers_[i].state)].name;
}

bool Animator::IsInState(int layer, std::string_view name) {
  std::string_view current = CurrentStateName(layer);
  return !current.empty() && current == name;
}

double Animator::NormalizedTime(int layer) {
  Data();
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
  return layers_[static_cast<size_t>(layer)].playhead.Normalized();
}

void Animator::Enter(const Layer& layer, LayerPlay& play, int state) {
  const AnimState& entered = layer.states[static_cast<size_t>(state)];
  play.state = state;
  play.playhead.Start(entered.clip, entered.loop);
}

bool Animator::Holds(const Transition& transition, const LayerPlay& play) const {
  // For any-state transitions the test is on the target: without it, a bool that stays on would
  // restart the target state each frame. A named source may still lead back to itself.
  if (transition.from >= 0 ? transition.from != play.state : transition.to == play.state)
    return false;
  // Passes count from entering the state: on a looping 2 s clip, 1.5 holds from 3 s on. A state
  // without a clip reports 1, so an exit time up to 1 holds at once.
  if (transition.exitTime >= 0 && play.playhead.Normalized() + kExitSlack < transition.exitTime)
    return false;
  for (const Condition& condition : transition.conditions) {
    const Value& value = values_[static_cast<size_t>(condition.param)];
    bool holds = false;
    switch (condition.mode) {
      case ConditionMode::IsTrue:
      case ConditionMode::Set:
        holds = value.on;
        break;
      case ConditionMode::IsFalse:
        holds = !value.on;
        break;
      case ConditionMode::Greater:
        holds = value.number > condition.threshold;
        break;
      case ConditionMode::Less:
        holds = value.number < condition.threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

void Animator::Advance(double gameSeconds) {
  const ControllerData* data = Data();
  if (!data) return;
  for (size_t i = 0; i < layers_.size(); ++i) {
    const Layer& layer = data->layers[i];
    LayerPlay& play = layers_[i];
    // Runs before the transitions, so a state left in this step still sends the events it passed.
    // Speed scales the step: 0.1 s at 1.5 moves the clip 0.15 s.
    play.playhead.Advance(gameSeconds * layer.states[static_cast<size_t>(play.state)].speed,
                          fired_);
    // The first transition in file order that holds wins. Its triggers are cleared at once, so
    // layers further down no longer see them; a trigger that no transition used stays set for
    // later frames. The new state starts at time 0, and that is the pose applied below.
    for (const Transition& transition : layer.transitions) {
      if (!Holds(transition, play)) continue;
      for (const Condition& condition : transition.conditions)
        if (condition.mode == ConditionMode::Set)
          values_[static_cast<size_t>(condition.param)].on = false;
      Enter(layer, play, transition.to);
      break;
    }
    ApplyPose(play.playhead);
  }
  // Sent after the loop because a receiver may call back into this component and rebind it, which
  // would rebuild layers_ under the loop.
  SendEvents(fired_);
}

}  // namespace didud
