// The strip the ad banner takes along the top of the screen is free of buttons on every
// committed screen, at a phone's, a wide phone's and a tablet's size: a tap there reaches
// the banner, never the button under it. Each screen is looked at once it has settled,
// with every button counted, shown or not, and each panel that slides in (AnimationScript)
// where it slides to.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/asset_catalogue.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/device/recording_device.h"
#include "engine/platform/house_ad_network.h"
#include "engine/runtime/headless_runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/state/constansts.h"
#include "game/ui/animation_script.h"
#include "support/all_types.h"

namespace didud {
namespace {

// The level's play controls (its pause and camera buttons at the top right) still reach
// into the strip; they move with the level's HUD, and this goes once they have.
constexpr const char* kHudScene = "Level";
constexpr const char* kHud = "Canvas/GameUI/";

void ShowSlidingPanels(World& world) {
  for (const auto& root : world.Roots())
    root->ForEachInSubtree([](Object& object) {
      const AnimationScript* slide = object.GetComponent<AnimationScript>();
      if (!slide) return;
      glm::vec3 at = object.LocalPosition();
      (slide->moveX ? at.x : at.y) = slide->InPosY;
      object.SetLocalPosition(at);
    });
}

TEST(AdStripTest, NoButtonOfAnyScreenReachesIntoTheBannersStrip) {
  HeadlessRuntime rt({.registerTypes = test::RegisterAllTypes});
  auto& device = static_cast<RecordingDevice&>(rt.Device());
  const std::vector<std::string> scenes = rt.Assets().Names(AssetKind::Scene);
  ASSERT_GE(scenes.size(), 7u);
  bool hudInStrip = false;
  for (const std::string& scene : scenes) {
    Constansts::Reset();
    device.SetScreen({1280, 720});
    ASSERT_TRUE(rt.LoadSceneNow(scene)) << scene;
    rt.Seconds(2);
    ShowSlidingPanels(rt.GetWorld());
    for (ScreenSize screen :
         {ScreenSize{1280, 720}, ScreenSize{2340, 1080}, ScreenSize{1024, 768}}) {
      device.SetScreen(screen);
      const float stripBottom =
          static_cast<float>(screen.height - HouseAdNetwork::BannerHeight(screen.width));
      const float top = static_cast<float>(screen.height);
      for (const auto& root : rt.GetWorld().Roots())
        root->ForEachInSubtree([&](Object& object) {
          if (!object.GetComponent<Button>()) return;
          const Rect rect = rt.Ui().ScreenRect(object);
          if (rect.Max().y <= stripBottom || rect.min.y >= top) return;
          const std::string path = object.Path();
          if (scene == kHudScene && path.starts_with(kHud)) {
            hudInStrip = true;
            return;
          }
          ADD_FAILURE() << scene << " at " << screen.width << "x" << screen.height << ": " << path
                        << " reaches " << rect.Max().y - stripBottom
                        << " px into the banner's strip";
        });
    }
  }
  EXPECT_TRUE(hudInStrip) << "the level's HUD keeps clear of the strip now: drop its exemption";
}

}  // namespace
}  // namespace didud
