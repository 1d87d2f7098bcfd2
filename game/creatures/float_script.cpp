/*
 * Chains tweens into endless bobbing: each swing's completion callback calls FloatAnimation again,
 * which draws a new height measured from the yPos that OnStart stored.
 */
#include "game/creatures/float_script.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween_manager.h"

namespace didud {

void FloatScript::Describe(TypeBuilder<FloatScript>& type) {
  type.Field("speed", &FloatScript::speed)
      .Field("min", &FloatScript::min)
      .Field("max", &FloatScript::max)
      .State("yPos", &FloatScript::yPos);
}

void FloatScript::OnStart() {
  // An element's anchored position is its local x and y.
  yPos = Owner().LocalPosition().y;
  FloatAnimation();
}

void FloatScript::FloatAnimation() {
  Runtime& runtime = GetRuntime();
  int r = runtime.Random().Range(min, max);
  // With the default range r runs from -5 to 9, so the target lies 0 to 14 above yPos. At yPos 100
  // and r 5 it is 110, and speed 250 gives 0.44 s.
  float target = yPos + static_cast<float>(r + 5);
  float duration = speed != 0 ? std::fabs(target / speed) : 0;
  Weak<FloatScript> self(this);
  runtime.Tweens()
      .MoveLocalAxis(Owner(), Axis::Y, target, duration)
      .Ease(Ease::InOutSine)
      .Loops(1, LoopType::PingPong)
      .OnComplete([self] {
        if (FloatScript* floating = self.Get()) floating->FloatAnimation();
      });
}

}  // namespace didud
