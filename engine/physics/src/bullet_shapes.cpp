/*
 * Turns a collider's fields and its object's scale into a Bullet shape with a volume, and works
 * out inertia and overlap for shapes already built. KeyOf gathers the inputs into a ShapeKey;
 * BuildShape works from that key and goes back to the collider only for a mesh's triangles. The
 * volume it leaves in BuiltShape is a weight: InertiaOf shares a body's mass between parts by it.
 * ShapesOverlap needs only two shapes and their poses.
 */
#include "bullet_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/common.hpp>

namespace didud {

namespace {

// Degenerate sizes from content would make Bullet divide by zero; a tenth of a
// millimetre is as good as nothing to the game.
constexpr float kMinExtent = 1e-4f;
// Bullet's default skin on boxes; smaller boxes get a thinner one (see BuildShape).
constexpr float kBoxMargin = 0.04f;
constexpr float kHullMargin = 0.005f;

// Drops the sign and applies the floor: -2 gives 2, and 0 gives 0.0001.
float Positive(float value) {
  return std::max(std::fabs(value), kMinExtent);
}

std::unique_ptr<btCollisionShape> BuildMesh(const MeshCollider& mesh, const ShapeKey& key,
                                            BuiltShape& out) {
  const auto& vertices = mesh.Vertices();
  const auto& indices = mesh.Indices();
  out.vertices.clear();
  // The hull constructor below steps through the points by sizeof(btVector3), four floats; the
  // triangle array steps by three.
  out.vertices.reserve(vertices.size() * (key.hull ? 4 : 3));
  glm::vec3 lo(0.0f), hi(0.0f);
  for (size_t i = 0; i < vertices.size(); ++i) {
    glm::vec3 v = vertices[i] * key.scale;
    // The first vertex seeds both bounds, so the origin is not counted in: x from 5 to 7 gives an
    // extent of 2, not 7.
    lo = i == 0 ? v : glm::min(lo, v);
    hi = i == 0 ? v : glm::max(hi, v);
    out.vertices.insert(out.vertices.end(), {v.x, v.y, v.z});
    if (key.hull) out.vertices.push_back(0.0f);  // btVector3's padding
  }
  if (indices.empty() || vertices.empty()) return std::make_unique<btEmptyShape>();
  if (key.hull) {
    glm::vec3 extent = hi - lo;
    // The bounding box's volume stands in for the hull's. It serves as a mass weight, and a
    // perfectly flat mesh gets 0.
    out.volume = extent.x * extent.y * extent.z;
    auto hull = std::make_unique<btConvexHullShape>(
        out.vertices.data(), static_cast<int>(vertices.size()), sizeof(btVector3));
    // A hull's skin lies outside its points; Bullet's 4 cm would float a barrel visibly.
    hull->setMargin(kHullMargin);
    return hull;
  }
  // Bullet keeps pointers into out.indices and out.vertices instead of copying them, so both must
  // stay unchanged for as long as the shape lives. The volume stays 0 on this path.
  out.indices.assign(indices.begin(), indices.end());
  out.arrays = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(indices.size() / 3), out.indices.data(), 3 * sizeof(int),
      static_cast<int>(vertices.size()), out.vertices.data(), 3 * sizeof(btScalar));
  return std::make_unique<btBvhTriangleMeshShape>(out.arrays.get(), true);
}

}  // namespace

ShapeKey KeyOf(const Collider& collider, glm::vec3 scale, bool hull) {
  ShapeKey key;
  key.kind = collider.Kind();
  key.scale = glm::abs(scale);
  key.center = collider.center;
  switch (collider.Kind()) {
    case ColliderKind::Box:
      key.size = static_cast<const BoxCollider&>(collider).size;
      break;
    case ColliderKind::Sphere:
      key.size.x = static_cast<const SphereCollider&>(collider).radius;
      break;
    case ColliderKind::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(collider);
      key.size.x = capsule.radius;
      key.height = capsule.height;
      // BuildShape indexes the scale with this, so it must stay within 0 to 2; a direction of 7
      // becomes 2.
      key.direction = std::clamp(capsule.direction, 0, 2);
      break;
    }
    case ColliderKind::Mesh:
      key.meshRevision = static_cast<const MeshCollider&>(collider).Revision();
      // Set for meshes alone, as no other kind is built differently for a dynamic body.
      key.hull = hull;
      break;
  }
  return key;
}

void BuildShape(const Collider& collider, const ShapeKey& key, BuiltShape& out) {
  // The old shape may still be referenced by a compound until its body is rebuilt, so
  // the caller rebuilds that body before the next step; here it simply goes.
  out.shape.reset();
  // Goes after the shape, because an exact mesh shape points into these arrays.
  out.arrays.reset();
  out.volume = 0.0f;
  constexpr float kPi = std::numbers::pi_v<float>;
  glm::vec3 s = key.scale;
  switch (key.kind) {
    case ColliderKind::Box: {
      btVector3 half(Positive(key.size.x * s.x) / 2, Positive(key.size.y * s.y) / 2,
                     Positive(key.size.z * s.z) / 2);
      auto box = std::make_unique<btBoxShape>(half);
      float smallest = std::min({half.x(), half.y(), half.z()});
      // A box's skin is taken out of its half extents, so it must be thinner than the smallest
      // one: a half extent of 0.01 gets a skin of 0.005.
      if (smallest < kBoxMargin) box->setMargin(smallest / 2);
      out.volume = 8 * half.x() * half.y() * half.z();
      out.shape = std::move(box);
      break;
    }
    case ColliderKind::Sphere: {
      float r = Positive(key.size.x * std::max({s.x, s.y, s.z}));
      out.volume = 4.0f / 3.0f * kPi * r * r * r;
      out.shape = std::make_unique<btSphereShape>(r);
      break;
    }
    case ColliderKind::Capsule: {
      int axis = key.direction;
      // The two axes other than the capsule's own, wrapping round: for axis 1 these are 2 and 0.
      float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      float r = Positive(key.size.x * across);
      // Bullet's height is between the cap centres; ours is end to end.
      float h = std::max(0.0f, key.height * s[axis] - 2 * r);
      // A cylinder plus two half balls. Radius 0.5 and height 2 at scale 1 leave h = 1, so 0.785 +
      // 0.524 = 1.309.
      out.volume = kPi * r * r * h + 4.0f / 3.0f * kPi * r * r * r;
      if (axis == 0) {
        out.shape = std::make_unique<btCapsuleShapeX>(r, h);
      } else if (axis == 1) {
        out.shape = std::make_unique<btCapsuleShape>(r, h);
      } else {
        out.shape = std::make_unique<btCapsuleShapeZ>(r, h);
      }
      break;
    }
    case ColliderKind::Mesh:
      out.shape = BuildMesh(static_cast<const MeshCollider&>(collider), key, out);
      break;
  }
}

// Gives the diagonal inertia about the body's origin, wherever the parts lie around it.
btVector3 InertiaOf(const std::vector<BodyPart>& parts, float mass) {
  float total = 0.0f;
  for (const BodyPart& part : parts) total += part.volume;
  if (parts.empty() || total <= 0.0f) {
    // Without any volume to share the mass by, the body turns like a solid ball of radius 0.5: 2/5
    // m r², so 10 kg gives 1 on each axis.
    float ball = 0.4f * mass * 0.5f * 0.5f;
    return btVector3(ball, ball, ball);
  }
  btVector3 sum(0, 0, 0);
  for (const BodyPart& part : parts) {
    // Volumes of 1 and 3 in a body of 8 kg get 2 kg and 6 kg.
    float m = mass * part.volume / total;
    btVector3 own(0, 0, 0);
    part.shape->calculateLocalInertia(m, own);
    const btMatrix3x3& r = part.local.getBasis();
    // Turns the part's own inertia into the body's axes as R · diag(own) · Rᵀ. Only the diagonal
    // is used below, since Bullet takes one value per axis.
    btMatrix3x3 turned = r.scaled(own) * r.transpose();
    // Parallel axes: the part's offset from the origin adds m (|d|² - d_i²) on axis i.
    btVector3 d = part.local.getOrigin();
    // For example, 2 kg at (1, 0, 0) adds nothing on x and 2 on both y and z.
    btScalar d2 = d.length2();
    for (int i = 0; i < 3; ++i) sum[i] += turned[i][i] + m * (d2 - d[i] * d[i]);
  }
  // Bullet inverts each axis; a flat part must not make one infinite.
  for (int i = 0; i < 3; ++i) sum[i] = std::max(sum[i], btScalar(1e-6f) * mass);
  return sum;
}

namespace {

// Clamping the centre to the box gives the box's nearest point; a centre inside is its own nearest
// point, at distance 0, and so overlaps.
bool SphereInBox(btVector3 centre, btScalar radius, const btBoxShape& box, const btTransform& tb) {
  btVector3 local = tb.invXform(centre);
  btVector3 half = box.getHalfExtentsWithMargin();
  btVector3 nearest(std::clamp(local.x(), -half.x(), half.x()),
                    std::clamp(local.y(), -half.y(), half.y()),
                    std::clamp(local.z(), -half.z(), half.z()));
  return (local - nearest).length2() < radius * radius;
}

}  // namespace

// The sphere tests are strict, so spheres that just touch do not overlap, while bounds that just
// touch do.
bool ShapesOverlap(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                   const btTransform& tb) {
  int typeA = a.getShapeType();
  int typeB = b.getShapeType();
  if (typeA == SPHERE_SHAPE_PROXYTYPE) {
    btScalar ra = static_cast<const btSphereShape&>(a).getRadius();
    if (typeB == SPHERE_SHAPE_PROXYTYPE) {
      btScalar reach = ra + static_cast<const btSphereShape&>(b).getRadius();
      return (ta.getOrigin() - tb.getOrigin()).length2() < reach * reach;
    }
    if (typeB == BOX_SHAPE_PROXYTYPE)
      return SphereInBox(ta.getOrigin(), ra, static_cast<const btBoxShape&>(b), tb);
  } else if (typeA == BOX_SHAPE_PROXYTYPE && typeB == SPHERE_SHAPE_PROXYTYPE) {
    return SphereInBox(tb.getOrigin(), static_cast<const btSphereShape&>(b).getRadius(),
                       static_cast<const btBoxShape&>(a), ta);
  }
  // Bounds are taken in world axes and grow as a shape turns: a unit cube turned 45° about y spans
  // about 1.41 on x and z, so it can meet something its faces do not reach.
  btVector3 loA, hiA, loB, hiB;
  a.getAabb(ta, loA, hiA);
  b.getAabb(tb, loB, hiB);
  return TestAabbAgainstAabb2(loA, hiA, loB, hiB);
}

}  // namespace didud
