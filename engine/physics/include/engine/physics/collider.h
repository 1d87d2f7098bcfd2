#pragma once
// Collider shapes. A collider belongs to the Rigidbody of its own object or of its
// nearest ancestor that has one, found when either is enabled or the collider's object
// is moved under another parent; without one it stands in the world by itself, moved
// only by its object's transform. A trigger is never pushed and pushes nothing; it only
// reports what comes inside. Sizes are in the object's local units: its scale (the whole
// parent chain's) applies, and changed fields or scale take effect at the next step.
//
// Events reach the components of the collider's object and, if that is another object,
// of its body's object; the Contact names the other collider and its object.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace didud {

class Rigidbody;
struct ColliderRecord;

enum class ColliderKind { Box, Sphere, Capsule, Mesh };

class Collider : public Component {
 public:
  bool isTrigger = false;
  glm::vec3 center{0.0f};  ///< local offset of the shape from its object's origin

  ColliderKind Kind() const { return kind_; }
  /// The body this collider moves with, or null; valid for the current call.
  Rigidbody* AttachedRigidbody() const;

  void OnEnabled() override;
  void OnDisabled() override;
  ~Collider() override;

 protected:
  explicit Collider(ColliderKind kind) : kind_(kind) {}
  template <class T>
  static void DescribeCollider(TypeBuilder<T>& type) {
    // Explicit types: the members live in this base, and deduction would want T's own.
    type.template Field<bool>("isTrigger", &T::isTrigger)
        .template Field<glm::vec3>("center", &T::center);
  }

 private:
  friend class BulletWorld;
  ColliderKind kind_;
  ColliderRecord* record_ = nullptr;  // set while the world holds this collider
};

class BoxCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "BoxCollider";
  static void Describe(TypeBuilder<BoxCollider>& type);
  BoxCollider() : Collider(ColliderKind::Box) {}

  glm::vec3 size{1.0f};  ///< full edge lengths
};

class SphereCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "SphereCollider";
  static void Describe(TypeBuilder<SphereCollider>& type);
  SphereCollider() : Collider(ColliderKind::Sphere) {}

  /// Scaled by the largest of the object's three scale factors.
  float radius = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "CapsuleCollider";
  static void Describe(TypeBuilder<CapsuleCollider>& type);
  CapsuleCollider() : Collider(ColliderKind::Capsule) {}

  /// Scaled by the larger scale factor across the axis.
  float radius = 0.5f;
  /// End to end, caps included; a height under 2 × radius gives a sphere.
  float height = 2.0f;
  int direction = 1;  ///< the local axis it lies along: 0 x, 1 y, 2 z
};

/// Triangles given from code. On a dynamic body the mesh acts as its convex hull (Bullet
/// moves no hollow shapes); standing alone or on a kinematic body it is exact.
class MeshCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "MeshCollider";
  static void Describe(TypeBuilder<MeshCollider>& type);
  MeshCollider() : Collider(ColliderKind::Mesh) {}

  /// Local positions and three indices per triangle; takes effect at the next step. An
  /// index past the vertices or a count not a multiple of three is logged and ignored.
  void SetTriangles(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);
  const std::vector<glm::vec3>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  /// Moves on with each SetTriangles, so the world knows to rebuild the shape.
  uint32_t Revision() const { return revision_; }

 private:
  std::vector<glm::vec3> vertices_;
  std::vector<uint32_t> indices_;
  uint32_t revision_ = 0;
};

}  // namespace didud
