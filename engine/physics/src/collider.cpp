/*
 * Enters colliders into the runtime's Bullet world when they are enabled, takes them out when
 * disabled or destroyed, and names each shape's fields for the type builder. A set record_ marks a
 * collider the world still holds, so the body lookup and the destructor both test it first.
 */
#include "engine/physics/collider.h"

#include "bullet_world.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"

namespace didud {

namespace {
BulletWorld& WorldOf(const Component& component) {
  return component.GetRuntime().Physics().Backend();
}
}  // namespace

Rigidbody* Collider::AttachedRigidbody() const {
  return record_ ? WorldOf(*this).AttachedRigidbody(*this) : nullptr;
}

void Collider::OnEnabled() {
  WorldOf(*this).Add(*this);
}

void Collider::OnDisabled() {
  WorldOf(*this).Remove(*this);
}

Collider::~Collider() {
  // A collider destroyed while the world still holds it is taken out here, or the world would keep
  // a dangling reference.
  if (record_) WorldOf(*this).Remove(*this);
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
  DescribeCollider(type);
  type.Field("size", &BoxCollider::size);
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type) {
  DescribeCollider(type);
  type.Field("radius", &SphereCollider::radius);
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& type) {
  DescribeCollider(type);
  type.Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
}

// No field of its own is described: the triangles come through SetTriangles.
void MeshCollider::Describe(TypeBuilder<MeshCollider>& type) {
  DescribeCollider(type);
}

void MeshCollider::SetTriangles(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices) {
  // With 4 vertices, 6 indices up to 3 pass, while 5 indices, or one equal to 4, fail. An empty
  // index list passes and empties the mesh.
  bool fits = indices.size() % 3 == 0;
  for (size_t i = 0; fits && i < indices.size(); ++i) fits = indices[i] < vertices.size();
  if (!fits) {
    GetRuntime().Log().Error(
        "{}: MeshCollider.SetTriangles: {} indices into {} vertices are not whole triangles; "
        "the mesh stays as it was",
        Owner().Path(), indices.size(), vertices.size());
    return;
  }
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  // Rises on accepted data alone; a refused call has returned with the vertices, indices and
  // revision untouched.
  ++revision_;
}

}  // namespace didud
