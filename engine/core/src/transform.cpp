// The transform half of Object: local values are stored, scene values are derived
// through the parent chain on demand (hierarchies here are shallow).

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/object.h"

namespace didud {

namespace {
float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  // fmod keeps the sign, so -90 becomes 270 here. A tiny negative such as -1e-9 rounds to exactly
  // 360, which the return turns into 0.
  if (wrapped < 0) wrapped += 360.0f;
  return wrapped >= 360.0f ? 0.0f : wrapped;
}
}  // namespace

// The product acts right to left: the turn about z first, then x, then y. QuatToEuler relies on
// this order, so the two must change together.
glm::quat EulerToQuat(glm::vec3 degrees) {
  glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 QuatToEuler(glm::quat rotation) {
  // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
  glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  float sx = -m[2][1];
  // Rounding can push the sine slightly past 1, where asin would give NaN.
  sx = std::fmax(-1.0f, std::fmin(1.0f, sx));
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.99999f) {
    // Both arguments carry the factor cos(x), which is positive here because asin keeps x within
    // 90 degrees of zero, so it cancels out.
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // looking straight up or down: put all the turn into y
    // At this pole y and z turn about the same axis. With z = 0 the first column is (cos y, 0,
    // -sin y).
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
  return {Wrap360(d.x), Wrap360(d.y), Wrap360(d.z)};
}

glm::vec3 Object::LocalEulerAngles() const {
  return QuatToEuler(transform_->localRotation);
}
void Object::SetLocalEulerAngles(glm::vec3 degrees) {
  transform_->localRotation = EulerToQuat(degrees);
}

glm::mat4 Object::LocalToWorld() const {
  glm::mat4 local = glm::translate(glm::mat4(1.0f), transform_->localPosition) *
                    glm::mat4_cast(transform_->localRotation) *
                    glm::scale(glm::mat4(1.0f), transform_->localScale);
  return parent_ ? parent_->LocalToWorld() * local : local;
}

glm::vec3 Object::Position() const {
  if (!parent_) return transform_->localPosition;
  return glm::vec3(parent_->LocalToWorld() * glm::vec4(transform_->localPosition, 1.0f));
}

void Object::SetPosition(glm::vec3 position) {
  if (!parent_) {
    transform_->localPosition = position;
    return;
  }
  // Undoes the parent chain so that Position() gives the same point back. This needs an invertible
  // parent matrix, so no zero scale above this object.
  transform_->localPosition =
      glm::vec3(glm::inverse(parent_->LocalToWorld()) * glm::vec4(position, 1.0f));
}

glm::quat Object::Rotation() const {
  return parent_ ? parent_->Rotation() * transform_->localRotation : transform_->localRotation;
}

void Object::SetRotation(glm::quat rotation) {
  transform_->localRotation = parent_ ? glm::inverse(parent_->Rotation()) * rotation : rotation;
}

glm::vec3 Object::EulerAngles() const {
  return QuatToEuler(Rotation());
}
void Object::SetEulerAngles(glm::vec3 degrees) {
  SetRotation(EulerToQuat(degrees));
}

// Multiplies axis by axis and ignores the rotations between levels, so it is only approximate for
// a turned child under an unevenly scaled parent.
glm::vec3 Object::LossyScale() const {
  return parent_ ? parent_->LossyScale() * transform_->localScale : transform_->localScale;
}

glm::vec3 Object::Forward() const {
  return Rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Object::Right() const {
  return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Object::Up() const {
  return Rotation() * glm::vec3(0, 1, 0);
}

void Object::Translate(glm::vec3 offset, Space space) {
  // A Self offset is turned by the object's rotation but not scaled, so its length stays in scene
  // units.
  SetPosition(Position() + (space == Space::Self ? Rotation() * offset : offset));
}

void Object::Rotate(glm::vec3 degrees, Space space) {
  glm::quat turn = EulerToQuat(degrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the other branch multiplies on
    // the left, about the scene's axes.
    transform_->localRotation = transform_->localRotation * turn;
  } else {
    glm::quat world = Rotation();
    SetRotation(turn * world);
  }
}

void Object::LookAt(glm::vec3 target, glm::vec3 up) {
  glm::vec3 dir = target - Position();
  // A target at the object's own position gives no direction, and normalizing it would yield NaN,
  // so the rotation is kept.
  if (glm::length(dir) < 1e-6f) return;
  dir = glm::normalize(dir);
  // quatLookAtLH turns +z toward dir, which is this engine's forward.
  SetRotation(glm::quatLookAtLH(dir, up));
}

}  // namespace didud
