// Rectangles in screen pixels from canvas scale, anchors, pivot, size and local scale.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/device/recording_device.h"
#include "engine/runtime/headless_runtime.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace didud {
namespace {

// A panel stretched over the canvas less 50 units at each edge; in it a corner badge
// anchored and pivoted at the panel's bottom-right, moved by its local position and
// shrunk to half by its local scale.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [
    {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": MATCH}],
   "children": [{"name": "Panel", "components": [
     {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
      "sizeDelta": [-100, -100]}],
    "children": [{"name": "Badge", "position": [-20, 30, 0], "scale": [0.5, 0.5, 1],
      "components": [{"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0],
                      "pivot": [1, 0], "sizeDelta": [200, 100]}]}]}]}
]})";

TEST(RectTransformTest, ScreenRectFollowsCanvasScaleAnchorsPivotAndScale) {
  struct Case {
    const char* what;
    ScreenSize screen;
    const char* match;
    Rect panel, badge;
  };
  // Canvas 1280x720 units at scale s: the panel spans 1180x620 units from (50, 50). The
  // badge's pivot sits at the panel's bottom-right (1180, 0) plus (-20, 30), and its
  // 200x100 units shrink to 100x50, ending at the pivot.
  const Case cases[] = {
      {"twice the reference, s = 2",
       {2560, 1440},
       "1",
       {{100, 100}, {2360, 1240}},
       {{100 + 1160 * 2 - 200, 100 + 30 * 2}, {200, 100}}},
      {"wider screen matched on width, s = 1.5",
       {1920, 720},
       "0",
       // The canvas is 1280x480 units: the panel spans 1180x380 units.
       {{75, 75}, {1770, 570}},
       {{75 + 1160 * 1.5f - 150, 75 + 30 * 1.5f}, {150, 75}}},
  };
  for (const Case& c : cases) {
    HeadlessRuntime rt;
    static_cast<RecordingDevice&>(rt.Device()).SetScreen(c.screen);
    std::string scene = kScene;
    scene.replace(scene.find("MATCH"), 5, c.match);
    ASSERT_TRUE(rt.LoadSceneFromJson("Rects", scene)) << c.what;

    for (auto [name, expected] : {std::pair{"Panel", c.panel}, std::pair{"Badge", c.badge}}) {
      Rect rect = rt.Find(name)->GetComponent<RectTransform>()->ScreenRect();
      EXPECT_FLOAT_EQ(rect.min.x, expected.min.x) << c.what << " " << name;
      EXPECT_FLOAT_EQ(rect.min.y, expected.min.y) << c.what << " " << name;
      EXPECT_FLOAT_EQ(rect.size.x, expected.size.x) << c.what << " " << name;
      EXPECT_FLOAT_EQ(rect.size.y, expected.size.y) << c.what << " " << name;
    }
    Rect viaUi = rt.Ui().ScreenRect(*rt.Find("Badge"));
    EXPECT_EQ(viaUi.min, c.badge.min) << c.what;
  }
}

TEST(RectTransformTest, AnchoredPositionIsTheLocalPosition) {
  // A tween moving local y slides the panel on screen.
  HeadlessRuntime rt;
  ASSERT_TRUE(rt.LoadSceneFromJson("Slide", R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Panel", "position": [0, -620, 5], "components": [{"type": "RectTransform"}]}]}
  ]})"));
  Object& panel = *rt.Find("Panel");
  auto& rect = *panel.GetComponent<RectTransform>();
  EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(0, -620));
  EXPECT_FLOAT_EQ(rect.ScreenRect().min.y, 360 - 620 - 50);

  panel.SetLocalPosition({0, 0, 5});
  EXPECT_FLOAT_EQ(rect.ScreenRect().min.y, 360 - 50);
  rect.SetAnchoredPosition({10, 20});
  EXPECT_EQ(panel.LocalPosition(), glm::vec3(10, 20, 5)) << "z is kept";
}

}  // namespace
}  // namespace didud
