// The part of a view that looks up: every pixel whose ray climbs is inside it, every pixel
// whose ray is level or sinks is outside, however the camera is pitched or rolled.

#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/vec4.hpp>

#include "camera_view.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/runtime/headless_runtime.h"
#include "upward_view.h"

namespace didud {
namespace {

// Which side of the convex polygon's edges `p` lies on: all positive, all negative, or mixed.
bool Inside(const ScreenPolygon& polygon, glm::vec2 p) {
  bool left = false, right = false;
  for (int i = 0; i < polygon.count; ++i) {
    glm::vec2 a = polygon.corners[i], b = polygon.corners[(i + 1) % polygon.count];
    float side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    left |= side > 0;
    right |= side < 0;
  }
  return polygon.count > 0 && !(left && right);
}

TEST(UpwardViewTest, HoldsExactlyThePixelsThatLookUp) {
  struct Case {
    glm::vec3 euler;  // degrees: pitch (down positive), turn, roll
    const char* what;
  };
  const Case cases[] = {
      {{0, 0, 0}, "level: the upper half"},
      {{12, 40, 0}, "a little down, as a level's camera looks"},
      {{10, 0, 35}, "rolled: the horizon leans"},
      {{-90, 0, 0}, "straight up: all of it"},
      {{60, 0, 0}, "well down: none of it"},
  };
  for (const Case& c : cases) {
    HeadlessRuntime rt;
    Object& eye = rt.CreateObject("Eye");
    eye.SetPosition({3, 5, -7});
    eye.SetEulerAngles(c.euler);
    CameraView view = MakeCameraView(*eye.AddComponent<Camera>(), 16.0f / 9.0f);
    const glm::mat4 inverse = glm::inverse(view.viewProjection);
    ScreenPolygon above = UpwardPartOfView(inverse, view.eye);
    for (float y = -0.95f; y < 1.0f; y += 0.1f)
      for (float x = -0.95f; x < 1.0f; x += 0.1f) {
        glm::vec4 far = inverse * glm::vec4(x, y, 1.0f, 1.0f);
        float climb = far.y / far.w - view.eye.y;
        if (std::abs(climb) < 1e-3f * glm::length(glm::vec3(far) / far.w - view.eye)) continue;
        EXPECT_EQ(Inside(above, {x, y}), climb > 0)
            << c.what << " at " << x << ", " << y << " (the ray climbs " << climb << ")";
      }
  }
}

}  // namespace
}  // namespace didud
