// Panel and button motion: a sliding panel's way in and out, what it does to the shark
// behind it, and the rhythm of a wiggling button.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"
#include "game/ui/animation_script.h"
#include "tests/game/dialogs/dialog_fixture.h"

namespace didud {
namespace {

// A panel that slides in along y from 700 to 0 and back, over 0.5 s after 0.1 s, and the
// menu's shark.
std::string PanelScene(float time, bool moveX = false) {
  return R"({"objects": [
  {"name": "Didud", "position": [0, -20, 0], "components": [{"type": "Rigidbody", "useGravity": false}]},
  {"name": "Panel", "active": false, "position": [0, 700, 0], "components": [
    {"type": "AnimationScript", "InPosY": 0, "OutPosY": 700, "moveX": )" +
         std::string(moveX ? "true" : "false") + R"(, "time": )" + std::to_string(time) +
         R"(, "delay": 0.1}]}
]})";
}

struct PanelFixture : test::DialogFixture {
  explicit PanelFixture(float time = 0.5f, bool moveX = false) { Load(PanelScene(time, moveX)); }
  Object& Panel() { return At("/Panel"); }
  bool SharkKinematic() { return Get<Rigidbody>("/Didud").IsKinematic(); }
};

TEST(AnimationScriptTest, APanelSlidesInOnEachActivationHoldingTheSharkDownMeanwhile) {
  for (bool moveX : {false, true}) {
    SCOPED_TRACE(moveX ? "along x" : "along y");
    PanelFixture f(0.5f, moveX);
    f.Panel().SetActive(true);
    EXPECT_TRUE(f.SharkKinematic());
    f.rt.Seconds(0.3);
    EXPECT_TRUE(f.SharkKinematic()) << "until the slide is over";
    // A request while it slides in is dropped.
    f.Panel().SendMessage("AnimateOut");
    f.rt.Seconds(0.35);
    const glm::vec3 at = f.Panel().LocalPosition();
    EXPECT_FLOAT_EQ(moveX ? at.x : at.y, 0.0f);
    if (moveX) {
      EXPECT_FLOAT_EQ(at.y, 700.0f) << "the other axis stays";
    }
    EXPECT_TRUE(f.Panel().ActiveSelf());
    EXPECT_FALSE(f.SharkKinematic());
    EXPECT_NEAR(f.At("/Didud").LocalPosition().y, -50.59f, 1e-3);
  }
}

TEST(AnimationScriptTest, APanelSentOutHidesBeforeItsSlideEndsAndComesBackFromThere) {
  PanelFixture f;
  f.Panel().SetActive(true);
  f.rt.Seconds(0.7);
  f.Panel().SendMessage("AnimateOut");
  f.rt.Seconds(0.3);
  EXPECT_TRUE(f.Panel().ActiveSelf());
  f.rt.Seconds(0.1);  // time - 0.15 after the message
  EXPECT_FALSE(f.Panel().ActiveSelf());
  const float left = f.Panel().LocalPosition().y;
  EXPECT_GT(left, 0.0f);
  EXPECT_LT(left, 700.0f) << "cut short on its way out";
  EXPECT_FALSE(f.Get<AnimationScript>("/Panel").isAnimting);
  // Shown again, it comes in from where it was left, and nothing of the old slide remains.
  f.Panel().SetActive(true);
  f.rt.Frames(1);
  EXPECT_FLOAT_EQ(f.Panel().LocalPosition().y, left);
  f.rt.Seconds(0.7);
  EXPECT_FLOAT_EQ(f.Panel().LocalPosition().y, 0.0f);
}

TEST(AnimationScriptTest, ASlideShorterThanTheEarlyHideHidesOneFrameLater) {
  PanelFixture f(0.1f);
  f.Panel().SetActive(true);
  f.rt.Seconds(0.3);
  f.Panel().SendMessage("AnimateOut");
  EXPECT_TRUE(f.Panel().ActiveSelf());
  f.rt.Frames(1);
  EXPECT_FALSE(f.Panel().ActiveSelf());
}

TEST(AnimationScriptTest, WithoutASharkThePanelStillSlides) {
  test::DialogFixture f;
  f.Load(R"({"objects": [{"name": "Panel", "active": false, "components": [
    {"type": "AnimationScript", "InPosY": 40, "OutPosY": 700, "time": 0.2, "delay": 0}]}]})");
  f.At("/Panel").SetActive(true);
  f.rt.Seconds(0.3);
  EXPECT_FLOAT_EQ(f.At("/Panel").LocalPosition().y, 40.0f);
}

TEST(ButtonAnimationScriptTest, ThreeTiltsASeriesEnlargedThroughoutThenThePause) {
  test::DialogFixture f;
  f.Load(R"({"objects": [{"name": "Button", "components": [
    {"type": "ButtonAnimationScript", "delay": 2}]}]})");
  Object& button = f.At("/Button");
  // When each tilt begins: the frame the button first leans left after standing upright.
  std::vector<double> tilts, enlarged;
  float lastZ = 0;
  for (int frame = 1; frame <= 7 * 60; ++frame) {
    f.rt.Frames(1);
    const double t = frame / 60.0;
    float z = button.LocalEulerAngles().z;
    if (z > 180) z -= 360;
    if (z < -0.01f && lastZ >= -0.01f && lastZ <= 0.01f) tilts.push_back(t);
    lastZ = z;
    if (button.LocalScale().x > 1.0001f) enlarged.push_back(t);
    EXPECT_LE(std::fabs(z), 3.5001f) << t;
    EXPECT_LE(button.LocalScale().x, 1.0501f) << t;
  }
  const std::vector<double> expected{2.0, 2.6, 3.2, 5.2, 5.8, 6.4};
  ASSERT_EQ(tilts.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(tilts[i], expected[i], 0.05) << i;
  ASSERT_FALSE(enlarged.empty());
  EXPECT_NEAR(enlarged.front(), 2.0, 0.05);
  // Back to its size by 3.8 s, and big again from 5.2 s.
  for (double t : enlarged) EXPECT_TRUE(t < 3.85 || t > 5.15) << t;

  // Switched off mid-tilt it stops: shown again it finishes that tilt upright and then
  // stays still.
  f.rt.Seconds(1.3);
  button.SetActive(false);
  f.rt.Seconds(0.5);
  button.SetActive(true);
  f.rt.Seconds(1);
  const glm::vec3 held = button.LocalEulerAngles();
  EXPECT_NEAR(std::fabs(held.z - (held.z > 180 ? 360 : 0)), 0.0f, 1e-3);
  f.rt.Seconds(5);
  EXPECT_EQ(button.LocalEulerAngles(), held);
}

}  // namespace
}  // namespace didud
