// The menus' calls on the ads facade, on the scripted network: the main menu makes the
// facade once and shows an interstitial only when the player comes back from a level; the
// loading screen takes the banner off for its wait.

#include <gtest/gtest.h>

#include "engine/ads/scripted_ad_network.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/runtime/headless_runtime.h"
#include "game/state/constansts.h"
#include "support/all_types.h"

namespace didud {
namespace {

TEST(MenuAdsTest, InterstitialAfterALevelAndNoBannerWhileLoading) {
  Constansts::Reset();
  HeadlessRuntime rt({.registerTypes = test::RegisterAllTypes});
  auto& network = static_cast<ScriptedAdNetwork&>(rt.Ads());
  ASSERT_TRUE(rt.LoadSceneNow("MainMenu"));
  rt.Frames(3);
  EXPECT_TRUE(network.IsShowing(AdFormat::Banner));
  EXPECT_FALSE(network.IsShowing(AdFormat::Interstitial));

  ASSERT_TRUE(rt.LoadSceneNow("MainMenu"));
  rt.Frames(3);
  EXPECT_FALSE(network.IsShowing(AdFormat::Interstitial)) << "not back from a level";

  Constansts::isFromGamePlay = true;
  ASSERT_TRUE(rt.LoadSceneNow("MainMenu"));
  rt.Frames(2);
  EXPECT_TRUE(network.IsShowing(AdFormat::Interstitial));

  size_t facades = 0;
  rt.GetWorld().ForEach([&](Object& object) {
    facades += object.Name() == "AdsManager";
    return true;
  });
  EXPECT_EQ(facades, 1u);

  rt.Frames(90);
  Constansts::SceneToLoad = "MainMenu";
  ASSERT_TRUE(rt.LoadSceneNow("LoadingScene"));
  rt.Frames(2);
  EXPECT_FALSE(network.IsShowing(AdFormat::Banner));
}

}  // namespace
}  // namespace didud
