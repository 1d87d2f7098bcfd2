#pragma once
// Plays a controller: parameters set by the game pick, through each layer's transitions,
// the state whose clip poses the model. Once per frame (AnimationSystem::Animate) each
// layer advances its state's clip, then tries its transitions in file order and takes the
// first that holds, at most one per layer and frame; the entered state starts from its
// beginning. Later layers' channels overwrite earlier ones' on the same part.

#include <string_view>
#include <vector>

#include "engine/anim/animated.h"
#include "engine/anim/controller.h"
#include "engine/core/type_registry.h"

namespace didud {

class Animator final : public Animated {
 public:
  static constexpr const char* kTypeName = "Animator";
  static void Describe(TypeBuilder<Animator>& type);

  /// Read on first use; naming another controller later starts it afresh (defaults, default
  /// states). An unknown or broken one is logged with the object's path and does nothing.
  ControllerRef controller;

  /// The id a parameter name maps to; the same in every run and build.
  static int StringToHash(std::string_view name);

  // Parameters. Values set take effect at the next Animate; setting them while disabled
  // is kept for when the Animator runs again. A name the controller lacks, or one of
  // another kind, is logged once per name.
  void SetBool(std::string_view name, bool value);
  /// On a trigger, true sets it and false clears it.
  void SetBool(int id, bool value);
  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  /// Stays set until a transition it fires consumes it, or it is reset.
  void SetTrigger(std::string_view name);
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int id);
  /// A bool's value, or whether a trigger is set; false for an unknown parameter.
  bool GetBool(std::string_view name);
  bool GetBool(int id);
  /// 0 for an unknown parameter.
  float GetFloat(std::string_view name);
  float GetFloat(int id);

  // States.
  int LayerCount();
  /// Empty without a controller or past the last layer; valid while the runtime lives.
  std::string_view CurrentStateName(int layer = 0);
  bool IsInState(int layer, std::string_view name);
  /// Passes of the current state's clip played since it was entered (0.5: halfway
  /// through the first); 1 for a state without a clip.
  double NormalizedTime(int layer = 0);

  void Advance(double gameSeconds) override;

 private:
  struct Value {
    bool on = false;  // bools and triggers
    float number = 0;
  };
  struct LayerPlay {
    int state = 0;
    Playhead playhead;
  };

  // The controller, bound and started when its name changed; null when there is none.
  const ControllerData* Data();
  // Index of the parameter, or -1 after a warning (once per id) when the controller has
  // no parameter with this id whose kind is in the `kinds` bits; `name` is empty for a
  // call by id.
  int Param(int id, std::string_view name, unsigned kinds, const char* call);
  void WriteBool(int index, bool value);
  void Enter(const Layer& layer, LayerPlay& play, int state);
  bool Holds(const Transition& transition, const LayerPlay& play) const;

  std::vector<Value> values_;
  std::vector<LayerPlay> layers_;
  std::vector<int> warnedIds_;
};

}  // namespace didud
