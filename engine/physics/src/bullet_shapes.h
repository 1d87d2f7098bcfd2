#pragma once
// Private to engine/physics: Bullet shapes built from collider fields, the mass
// properties of a body made of several of them, and the cheap overlap test triggers use.

#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <glm/vec3.hpp>

#include "engine/physics/collider.h"

namespace didud {

/// Everything a built shape depends on; a shape is rebuilt when this changes.
struct ShapeKey {
  ColliderKind kind = ColliderKind::Box;
  glm::vec3 size{0.0f};  // box edges; x holds a sphere's or capsule's radius
  float height = 0.0f;
  int direction = 1;
  uint32_t meshRevision = 0;
  glm::vec3 scale{1.0f};
  glm::vec3 center{0.0f};  // not in the shape, but in its place on a body
  bool hull = false;       // a mesh built as its convex hull (it moves with a dynamic body)
  bool operator==(const ShapeKey&) const = default;
};

ShapeKey KeyOf(const Collider& collider, glm::vec3 scale, bool hull);

/// A shape and what it points into (a triangle mesh reads its arrays in place).
struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> arrays;
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  float volume = 0.0f;  ///< m³, for spreading a body's mass over its shapes
};

/// Replaces `out`'s contents. The key's scale is already in the sizes of the result.
void BuildShape(const Collider& collider, const ShapeKey& key, BuiltShape& out);

/// One solid part of a body: a shape posed in the body's frame.
struct BodyPart {
  const btCollisionShape* shape;
  btTransform local;
  float volume;
};

/// The diagonal inertia about the body's origin (its centre of mass here) of `mass`
/// spread over the parts by volume; a body with no parts gets that of a 1 m ball.
btVector3 InertiaOf(const std::vector<BodyPart>& parts, float mass);

/// Whether two shapes overlap, by the rules in physics_world.h.
bool ShapesOverlap(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                   const btTransform& tb);

}  // namespace didud
