#pragma once
// A controller file (a catalogue "controllers" asset): parameters, layers of states with
// transitions, and the clips they play. A clip library for ClipPlayer is the same kind of
// file with only "clips".
//
//   {"parameters": {"Swim": {"type": "bool", "default": false}, "Attack": {"type": "trigger"},
//                   "Speed": {"type": "float", "default": 0}},
//    "layers": [{"name": "Base", "default": "Idle",
//      "states": [{"name": "Idle", "clip": "idle"}, {"name": "Swim", "clip": "swim", "speed": 1.5},
//                 {"name": "Attack", "clip": "attack", "loop": false}],
//      "transitions": [
//        {"from": "Idle", "to": "Swim", "conditions": [{"param": "Swim", "is": true}]},
//        {"from": "*", "to": "Attack", "conditions": [{"param": "Attack"}]},
//        {"from": "Attack", "to": "Idle", "exitTime": 1}]}],
//    "clips": {"attack": {"length": 0.5, "loop": false,
//      "parts": {"Body/joint4": {"rotation": [[0, [0, 0, 0]], [0.25, [0, 30, 0]]]},
//                "": {"position": [[0, [0, 0, 0]], [0.5, [0, 0, 1]]]}},
//      "events": [{"time": 0.2, "method": "AttackAnim"},
//                 {"time": 0.4, "method": "Bite", "arg": 2}]}}}
//
// Conditions: {"is": true|false} on a bool, {"greater": x} or {"less": x} on a float, none
// on a trigger (it is set). "from": "*" is any state other than the target. A transition
// needs conditions, an exit time (passes of the source state's clip played since it was
// entered: 1 = once through), or both. Part channels are "position", "rotation" (Euler
// degrees), "quaternion" ([x, y, z, w]) and "scale", each a list of [time, value] keys; ""
// is the animated object itself. A clip's length defaults to its last key or event; a
// state's loop to its clip's; a state without a clip is empty.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/clip.h"
#include "engine/core/fwd.h"

namespace didud {

enum class ParamKind { Bool, Float, Trigger };

struct ParamDef {
  std::string name;
  int id = 0;  ///< Animator::StringToHash(name)
  ParamKind kind = ParamKind::Bool;
  bool defaultBool = false;
  float defaultFloat = 0;
};

enum class ConditionMode { IsTrue, IsFalse, Greater, Less, Set };

struct Condition {
  int param = 0;  ///< index into ControllerData::parameters
  ConditionMode mode = ConditionMode::Set;
  float threshold = 0;
};

struct Transition {
  int from = -1;  ///< a state index, or -1 for any state
  int to = 0;
  std::vector<Condition> conditions;
  double exitTime = -1;  ///< passes of the source state's clip; negative: none
};

struct AnimState {
  std::string name;
  const Clip* clip = nullptr;
  float speed = 1;  ///< multiplies game time; never negative
  bool loop = false;
};

struct Layer {
  std::string name;
  std::vector<AnimState> states;
  int defaultState = 0;
  std::vector<Transition> transitions;  ///< in file order, the order they are tried
};

/// One parsed file; the AnimationSystem keeps it for the runtime's life, so pointers into
/// it stay valid.
struct ControllerData {
  std::string file;
  std::vector<ParamDef> parameters;
  std::vector<Layer> layers;
  std::vector<std::unique_ptr<Clip>> clips;
  std::vector<std::string> parts;  ///< the part paths the clips animate, shared by index

  const Clip* FindClip(std::string_view name) const;
  /// Index of the parameter with this id, or -1.
  int FindParameter(int id) const;
};

/// FNV-1a of the name's bytes, as an int: the same in every build and on every platform.
int HashParameterName(std::string_view name);

/// Fills `out` from a controller file's JSON; false with `error` reading "FILE: where:
/// problem". Event methods are checked against `types`.
bool ParseController(const nlohmann::json& doc, const std::string& file, const TypeRegistry& types,
                     ControllerData& out, std::string& error);

}  // namespace didud
