// The ads facade on the house network, whose answers come from its own thread while the
// frames run: the game only ever sees them on the main thread, at a frame's start.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "engine/ads/ad_network.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/platform/house_ad_network.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/runtime/headless_runtime.h"
#include "game/ads/ad_mob_script.h"
#include "game/ads/ads_manager.h"
#include "game/game_types.h"
#include "game/state/constansts.h"

namespace didud {
namespace {

// The creatives' pictures are only checked for being there; these stand in for them.
void StandInPictures(const std::string& generatedDir) {
  std::filesystem::create_directories(generatedDir + "/pictures");
  for (const char* game : {"ReefRacer", "KrakenKeep", "PearlDiver"})
    for (const char* prefix :
         {"HouseAd_", "HouseAdBanner_", "HouseAdScene_", "HouseAdHero_", "HouseAdTitle_"})
      std::ofstream(generatedDir + "/pictures/" + prefix + game + ".png") << "png";
}

struct HouseNetworkFixture {
  TempDir dir;
  std::unique_ptr<EngineRuntime> rt;

  HouseNetworkFixture() {
    StandInPictures(dir.Path() + "/generated");
    RuntimeDef def;
    def.dataDir = dir.Path() + "/data";
    def.generatedDir = dir.Path() + "/generated";
    def.registerTypes = RegisterGameTypes;
    def.logToStderr = false;
    def.settingOverrides = {{"ads.house.latencySeconds", "0.001"}, {"ads.house.fillRate", "1"}};
    def.ads = std::make_unique<HouseAdNetwork>();
    rt = std::make_unique<EngineRuntime>(std::move(def));
    Constansts::Reset();
    EXPECT_TRUE(rt->LoadSceneFromJson("Scene", R"({"objects": []})"));
  }
  ~HouseNetworkFixture() { Constansts::Reset(); }

  // Frames, sleeping a little between them, until `done` (at most `frames`).
  template <class Done>
  bool FramesUntil(Done done, int frames = 600) {
    for (int i = 0; i < frames && !done(); ++i) {
      rt->Step(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
};

TEST(HouseNetworkThreadTest, AnswersFromTheWorkerReachTheFacadeWhileFramesRun) {
  HouseNetworkFixture f;
  Object* object = f.rt->Instantiate(AdsManager::kPrefab);
  ASSERT_NE(object, nullptr);
  f.rt->KeepAlive(*object);
  AdsManager& facade = *object->GetComponent<AdsManager>();
  AdMobScript& admob = *facade.admob.Get();
  ASSERT_TRUE(f.FramesUntil(
      [&] { return facade.isBannerLoaded && admob.IsInterLoaded() && admob.IsVideoAdLoaded(); }));
  EXPECT_TRUE(f.rt->Ads().IsShowing(AdFormat::Banner));

  // Watched to the end: the reward is earned at the countdown's end and paid once; the
  // next video is asked for and comes from the worker while the video is still up.
  int paid = 0;
  facade.ShowRewardedVideoAd([&] { ++paid; });
  for (int i = 0; i < (HouseAdNetwork::kRewardSeconds + 1) * 60; ++i) f.rt->Step(1.0 / 60);
  EXPECT_EQ(paid, 1);
  EXPECT_TRUE(f.rt->Ads().IsShowing(AdFormat::Rewarded)) << "up until the viewer closes it";
  EXPECT_TRUE(f.FramesUntil([&] { return admob.IsVideoAdLoaded(); }));
}

TEST(HouseNetworkThreadTest, ACreativeWithoutAnHttpsLinkIsNeverServed) {
  TempDir dir;
  StandInPictures(dir.Path() + "/generated");
  RuntimeDef def;
  def.dataDir = dir.Path() + "/data";
  def.generatedDir = dir.Path() + "/generated";
  def.logToStderr = false;
  def.settingOverrides = {{"ads.house.links.KrakenKeep", "http://example.com/kraken"},
                          {"ads.house.links.PearlDiver", "https://example.com/pearl\"; rm"}};
  auto network = std::make_unique<HouseAdNetwork>();
  HouseAdNetwork& house = *network;
  def.ads = std::move(network);
  EngineRuntime rt(std::move(def));
  ASSERT_EQ(house.Creatives().size(), 1u);
  EXPECT_EQ(house.Creatives()[0].name, "ReefRacer");
  EXPECT_TRUE(rt.Log().Contains("\"ads.house.links.KrakenKeep\" = \"http://example.com/kraken\""));
}

}  // namespace
}  // namespace didud
