#pragma once
// How the shark and the whale swim, shared by their controllers: the stick turns the
// swimmer about its own up axis, its pitch stays within 25 degrees either way with no
// roll, and it levels out once the stick is let go; its velocity comes from the forward
// drive along its heading and the stick's climb.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/fwd.h"

namespace didud::swim {

/// Turns `swimmer` by the stick's sideways deflection at `rotationSpeed` degrees a second,
/// clamps its pitch, drops its roll and, with the stick let go, eases the pitch toward 0.
void Steer(Object& swimmer, glm::vec2 stick, float rotationSpeed, bool stickHeld, float dt);
/// Forward along the heading on the ground plane by `drive` (-1..1), up or down by the
/// stick's climb, both at `moveSpeed` units a second.
glm::vec3 Velocity(const Object& swimmer, glm::vec2 stick, float drive, float moveSpeed);

}  // namespace didud::swim
