/*
 * Move runs one leg and names itself as the tween's completion, so after OnStart's first call the
 * chain keeps itself going. The fish's yaw is the only record of which side comes next. A missing
 * or empty path ends the chain, because no tween is left to call back.
 */
#include "game/menus/mm_fish_anim_script.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween_manager.h"

namespace didud {

void MMFishAnimScript::Describe(TypeBuilder<MMFishAnimScript>& type) {
  type.Field("pathRight", &MMFishAnimScript::pathRight)
      .Field("pathLeft", &MMFishAnimScript::pathLeft)
      .Method("Move", &MMFishAnimScript::Move);
}

void MMFishAnimScript::OnStart() {
  Move();
}

void MMFishAnimScript::Move() {
  Runtime& rt = GetRuntime();
  Object& fish = Owner();
  const float yaw = fish.EulerAngles().y;
  // Read back from the rotation, 270 comes out a hair off: whole degrees are what count.
  const bool facingLeft = std::lround(yaw) % 360 == 270;
  Object* path = (facingLeft ? pathRight : pathLeft).Get();
  // Negating the yaw is the turn: 270 becomes -270, the same heading as 90, and 90 becomes -90,
  // the same as 270.
  fish.SetEulerAngles({0.0f, -yaw, 0.0f});
  if (!path || path->ChildCount() == 0) {
    rt.Log().Error("{}: MMFishAnimScript: '{}' has no waypoints", fish.Path(),
                   facingLeft ? "pathRight" : "pathLeft");
    return;
  }
  RandomSource& random = rt.Random();
  Object* waypoint = path->Child(static_cast<size_t>(random.Range(0, int(path->ChildCount()))));
  const glm::vec3 target = waypoint->Position();
  const float speed = static_cast<float>(random.Range(1, 4));  // 1, 2 or 3 units a second
  const double pause = random.Range(1, 3);                     // 1 or 2 seconds
  // The fish has already turned, so it faces its target during the pause.
  rt.Tweens()
      .Move(fish, {target.x, target.y, fish.Position().z}, speed)
      .SpeedBased()
      .Delay(pause)
      .OnComplete(*this, "Move");
}

}  // namespace didud
