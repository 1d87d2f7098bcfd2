/*
 * Checks the conversions between Euler angles in degrees and quaternions, the directions an object
 * faces, and the way a child's scene and local transforms follow from its parent's. Yaw 0 faces
 * +z, and yaw 90 turns that to +x. The object tests run in a HeadlessRuntime, and the last one
 * also covers the reuse of a destroyed object's transform entry.
 */
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/runtime/headless_runtime.h"

namespace didud {
namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3) << what;
}

TEST(TransformTest, EulerAnglesRoundTripInto0To360) {
  // Each angle comes back in 0..360, -25 as 335 (the controller's pitch clamp relies on it).
  const glm::vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {-25, 90, 0}, {335, 270, 180}, {0, 0, 180}};
  for (glm::vec3 angles : cases) {
    glm::vec3 back = QuatToEuler(EulerToQuat(angles));
    glm::quat again = EulerToQuat(back);
    glm::quat original = EulerToQuat(angles);
    // Compares rotations, not angles, as different angles can describe the same rotation. The
    // absolute value is needed because q and -q are the same rotation too.
    EXPECT_NEAR(std::abs(glm::dot(again, original)), 1.0f, 1e-5f) << angles.x << "," << angles.y;
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
  EXPECT_NEAR(QuatToEuler(EulerToQuat({-25, 0, 0})).x, 335, 1e-3);
}

TEST(TransformTest, HeadingTurnsForwardToTheRightAndPitchNoseDown) {
  HeadlessRuntime rt;
  Object& shark = rt.CreateObject("Didud");
  shark.SetEulerAngles({0, 90, 0});
  ExpectNear(shark.Forward(), {1, 0, 0}, "yaw 90 faces +x");
  ExpectNear(shark.Right(), {0, 0, -1}, "its right is -z");
  shark.SetEulerAngles({30, 0, 0});
  // With a pitch of 30, y is -sin 30 = -0.5 and z is cos 30 = 0.866.
  ExpectNear(shark.Forward(), {0, -0.5f, 0.866f}, "positive pitch dips the nose");
  shark.SetEulerAngles({0, 0, 0});
  shark.Rotate({0, 45, 0});
  shark.Rotate({0, 45, 0});
  EXPECT_NEAR(shark.EulerAngles().y, 90, 1e-3);
}

TEST(TransformTest, ChildrenFollowTheirParentsPositionRotationAndScale) {
  HeadlessRuntime rt;
  Object& parent = rt.CreateObject("Parent");
  Object& child = rt.CreateObject("Child", &parent);
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});
  child.SetLocalPosition({0, 0, 1});
  // Scale turns (0, 0, 1) into (0, 0, 2), yaw 90 turns that into (2, 0, 0), and the parent's x of
  // 10 makes 12.
  ExpectNear(child.Position(), {12, 0, 0}, "local +z of a parent facing +x, scaled 2");
  child.SetPosition({10, 5, 0});
  // The child is 5 above the parent, which its scale of 2 makes 2.5 in local units.
  ExpectNear(child.LocalPosition(), {0, 2.5f, 0}, "scene position back to local");
  child.SetEulerAngles({0, 180, 0});
  EXPECT_NEAR(child.LocalEulerAngles().y, 90, 1e-3);
  child.Translate({0, 0, 1});
  // At scene yaw 180 forward is -z. The step is 1 scene unit, not 2: the parent's scale does not
  // stretch it.
  ExpectNear(child.Position(), {10, 5, -1}, "translate along its own forward");
  child.LookAt({20, 5, -1});
  ExpectNear(child.Forward(), {1, 0, 0}, "look at turns forward to the target");
}

TEST(TransformTest, AnObjectInTheTransformEntryOfADestroyedOneStartsFromRest) {
  HeadlessRuntime rt;
  Object& gone = rt.CreateObject("Gone");
  gone.SetLocalPosition({1, 2, 3});
  gone.SetLocalEulerAngles({0, 90, 0});
  gone.SetLocalScale({4, 4, 4});
  const TransformEntry* entry = &gone.Transform();
  rt.Destroy(gone);
  rt.Frames(1);
  Object& next = rt.CreateObject("Next");  // the freed entry is the first given out again
  // Stops here if the entry was not reused, since the checks below would then prove nothing.
  ASSERT_EQ(&next.Transform(), entry);
  ExpectNear(next.LocalPosition(), {0, 0, 0}, "position");
  ExpectNear(next.LocalEulerAngles(), {0, 0, 0}, "rotation");
  ExpectNear(next.LocalScale(), {1, 1, 1}, "scale");
  EXPECT_TRUE(next.ActiveInHierarchy());
}

}  // namespace
}  // namespace didud
