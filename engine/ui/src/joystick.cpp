/*
 * Turns a pointer's offset from the element's centre into axes of length at most 1 and moves the
 * knob to match. The pointer that pressed last owns the stick, and drags and ups from others are
 * ignored. Hold sets the same axes from code without a pointer.
 */
#include "engine/ui/joystick.h"

#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace didud {

void Joystick::Describe(TypeBuilder<Joystick>& type) {
  type.Field("radius", &Joystick::radius)
      .Field("deadZone", &Joystick::deadZone)
      .Field("knob", &Joystick::knob)
      .State("axes", &Joystick::axes_)
      .State("held", &Joystick::held_)
      .Method("Release", &Joystick::Release);
}

glm::vec2 Joystick::Shape(glm::vec2 axes) const {
  float length = glm::length(axes);
  if (!(length >= deadZone) || length == 0.0f) return glm::vec2(0.0f);  // NaN reads 0 too
  // (3, 4) has length 5 and becomes (0.6, 0.8); a length between the dead zone and 1 is kept as it
  // is.
  return length > 1.0f ? axes / length : axes;
}

void Joystick::Show(glm::vec2 axes) {
  axes_ = axes;
  if (Object* k = knob.Get()) {
    glm::vec3 local = k->LocalPosition();
    k->SetLocalPosition({axes.x * radius, axes.y * radius, local.z});
  }
}

void Joystick::Hold(glm::vec2 axes) {
  held_ = true;
  // With the pointer forgotten, its later drags and up do nothing, so these axes stay until a
  // release or a new press.
  pointer_.reset();
  Show(Shape(axes));
}

void Joystick::Release() {
  held_ = false;
  pointer_.reset();
  Show(glm::vec2(0.0f));
}

void Joystick::PointerDown(int pointerId, glm::vec2 screen) {
  held_ = true;
  // Set before the drag below, which ignores a pointer that is not the owner.
  pointer_ = pointerId;
  PointerDrag(pointerId, screen);
}

void Joystick::PointerDrag(int pointerId, glm::vec2 screen) {
  if (pointer_ != pointerId) return;
  ScreenPlacement placed = PlaceOnScreen(Owner());
  // At 2 pixels per unit and radius 50, a pointer 50 pixels right of the centre reads x = 0.5.
  glm::vec2 pixels = placed.pixelsPerUnit * radius;
  if (pixels.x == 0 || pixels.y == 0) {  // scaled to nothing: no deflection can be measured
    Show(glm::vec2(0.0f));
    return;
  }
  Show(Shape((screen - placed.rect.Center()) / pixels));
}

void Joystick::PointerUp(int pointerId) {
  if (pointer_ == pointerId) Release();
}

void Joystick::OnCreated() {
  GetRuntime().Ui().AddJoystick(*this);
}

void Joystick::OnDisabled() {
  // A hidden joystick must not keep steering; it starts free when shown again.
  Release();
}

void Joystick::OnDestroyed() {
  GetRuntime().Ui().RemoveJoystick(*this);
}

}  // namespace didud
