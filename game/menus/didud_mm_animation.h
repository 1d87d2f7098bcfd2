#pragma once
// The main menu's shark: it swims across the backdrop, bites with a burst of blood and,
// 15 seconds after each pass, passes again with its sound. The pass itself is the clip
// the object's ClipPlayer plays; the clip calls AttackAnim at the bite and
// ScheduleDidudAnimation near its end.

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace didud {

class Animator;
class Sfx;

class DidudMMAnimation : public Component {
 public:
  static constexpr const char* kTypeName = "DidudMMAnimation";
  static void Describe(TypeBuilder<DidudMMAnimation>& type);

  static constexpr double kPassEvery = 15.0;

  Weak<Object> bloodEffect;
  SoundRef didudSound;
  Weak<Sfx> sfx;
  // Run-time state.
  /// The shark model's, on the first child.
  Weak<Animator> _animator;

  void AttackAnim();
  void ScheduleDidudAnimation();

  void OnStart() override;

 private:
  Routine Attack(double delay);
  void PlayDidudAnimation();
};

}  // namespace didud
