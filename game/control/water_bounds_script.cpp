#include "game/control/water_bounds_script.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"

namespace didud {

void WaterBoundsScript::Describe(TypeBuilder<WaterBoundsScript>& type) {
  type.Field("floorY", &WaterBoundsScript::floorY)
      .Field("ceilingY", &WaterBoundsScript::ceilingY)
      .Field("halfSize", &WaterBoundsScript::halfSize)
      .Field("softWall", &WaterBoundsScript::softWall)
      .Field("turnRate", &WaterBoundsScript::turnRate)
      .Field("returnSpeed", &WaterBoundsScript::returnSpeed);
}

void WaterBoundsScript::OnStart() {
  body_ = Owner().GetComponent<Rigidbody>();
  if (!body_) GetRuntime().Log().Error("{}: WaterBoundsScript: no Rigidbody", Owner().Path());
}

void WaterBoundsScript::OnAfterUpdate() {
  Rigidbody* body = body_.Get();
  // A kinematic shark is held where it is: the level is over.
  if (!body || body->IsKinematic()) return;
  const float dt = GetRuntime().Time().DeltaF();
  if (dt <= 0) return;
  Object& shark = Owner();
  const glm::vec3 at = shark.Position();
  glm::vec3 velocity = body->Velocity();
  const glm::vec3 low{-halfSize, floorY, -halfSize}, high{halfSize, ceilingY, halfSize};
  const glm::vec3 inside = glm::clamp(at, low, high);

  for (int axis = 0; axis < 3; ++axis) {
    float away = at[axis] - inside[axis];
    if (away != 0) {
      // Outside on this axis: back at a walking pace, arriving without overshooting.
      velocity[axis] = -std::copysign(std::min(returnSpeed, std::abs(away) / dt), away);
    } else if ((at[axis] <= low[axis] && velocity[axis] < 0) ||
               (at[axis] >= high[axis] && velocity[axis] > 0)) {
      velocity[axis] = 0;  // on the floor, the ceiling or the edge: no further
    }
  }

  // The soft wall, along x and z: outward swimming fades out toward the edge, and the shark is
  // turned round, harder the closer it gets.
  const glm::vec3 forward = shark.Forward();
  for (int axis : {0, 2}) {
    float depth = std::abs(inside[axis]) - (halfSize - softWall);
    if (depth <= 0 || softWall <= 0) continue;
    const float outward = std::copysign(1.0f, inside[axis]);
    const float share = std::min(depth / softWall, 1.0f);
    if (velocity[axis] * outward > 0 && at[axis] == inside[axis]) velocity[axis] *= 1 - share;
    if (forward[axis] * outward <= 0) continue;
    // Turning the way that swings the nose inward soonest.
    glm::vec3 inward(0.0f);
    inward[axis] = -outward;
    const float side = forward.z * inward.x - forward.x * inward.z;  // sign of the turn needed
    shark.Rotate({0, std::copysign(turnRate * share * dt, side), 0}, Space::World);
  }
  body->SetVelocity(velocity);
}

}  // namespace didud
