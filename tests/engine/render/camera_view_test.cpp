// A camera's view: what lies along its object's forward is in the middle of the picture,
// its Right() on the right and its Up() at the top, whichever way it is turned; the
// frustum keeps what the view can see.

#include <string>

#include <gtest/gtest.h>
#include <glm/vec4.hpp>

#include "camera_view.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/runtime/headless_runtime.h"
#include "frustum.h"

namespace didud {
namespace {

TEST(CameraViewTest, ForwardIsTheMiddleRightIsRightAndUpIsUp) {
  for (glm::vec3 euler : {glm::vec3(0), glm::vec3(0, 90, 0), glm::vec3(30, 200, 10)}) {
    HeadlessRuntime rt;
    Object& eye = rt.CreateObject("Eye");
    eye.SetPosition({3, -2, 7});
    eye.SetEulerAngles(euler);
    Camera& camera = *eye.AddComponent<Camera>();
    CameraView view = MakeCameraView(camera, 16.0f / 9.0f);
    auto ndc = [&](glm::vec3 offset) {
      glm::vec4 clip = view.viewProjection * glm::vec4(eye.Position() + offset, 1.0f);
      return glm::vec4(glm::vec3(clip) / clip.w, clip.w);
    };
    std::string what = "turned " + std::to_string(euler.x) + "," + std::to_string(euler.y);
    glm::vec3 ahead = eye.Forward() * 10.0f;
    glm::vec4 middle = ndc(ahead);
    EXPECT_NEAR(middle.x, 0, 1e-4) << what;
    EXPECT_NEAR(middle.y, 0, 1e-4) << what;
    EXPECT_GT(middle.w, 0) << what;
    EXPECT_GT(middle.z, -1) << what;
    EXPECT_LT(middle.z, 1) << what;
    EXPECT_GT(ndc(ahead + eye.Right() * 2.0f).x, 0.1f) << what;
    EXPECT_NEAR(ndc(ahead + eye.Right() * 2.0f).y, 0, 1e-4) << what;
    EXPECT_GT(ndc(ahead + eye.Up() * 2.0f).y, 0.1f) << what;
    EXPECT_LT(ndc(-ahead).w, 0) << what << ": behind the camera";
    EXPECT_LT(ndc(ahead * 0.5f).z, middle.z) << what << ": nearer is smaller depth";
    EXPECT_NEAR(glm::dot(view.right, eye.Right()), 1, 1e-5) << what;
    EXPECT_NEAR(glm::dot(view.up, eye.Up()), 1, 1e-5) << what;
  }
}

TEST(CameraViewTest, TheFrustumKeepsSpheresThatReachIntoTheView) {
  HeadlessRuntime rt;
  Object& eye = rt.CreateObject("Eye");
  Camera& camera = *eye.AddComponent<Camera>();
  camera.fieldOfView = 90;  // at aspect 1 the side planes are the diagonals x = +-z
  camera.nearClip = 1;
  camera.farClip = 100;
  Frustum frustum(MakeCameraView(camera, 1.0f).viewProjection);
  struct Case {
    glm::vec3 centre;
    float radius;
    bool seen;
  };
  const Case cases[] = {
      {{0, 0, 50}, 1, true},     {{0, 0, -5}, 1, false},  // behind
      {{0, 0, -5}, 6.5f, true},  // behind, but big enough to reach past the near plane
      {{30, 0, 10}, 1, false},   // far off to the right
      {{11, 0, 10}, 1, true},    // just past the right plane, its edge still inside
      {{0, -30, 10}, 1, false},  // below
      {{0, 0, 102}, 1, false},   // beyond the far plane
      {{0, 0, 100.5f}, 1, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(frustum.Overlaps(c.centre, c.radius), c.seen)
        << c.centre.x << "," << c.centre.y << "," << c.centre.z << " r " << c.radius;
}

}  // namespace
}  // namespace didud
