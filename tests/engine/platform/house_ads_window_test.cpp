// The house ads in a GL window (SDL's offscreen driver, or the display when there is one):
// each ad comes on screen over a button, its close button takes a tap, and nothing under an
// overlay is reached; then the game's own screens ask for them as a player meets them.
// With DIDUD_AD_SHOTS set to a folder, the frames seen are kept there.

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/ads/ad_network.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/device/recording_device.h"
#include "engine/input/input.h"
#include "engine/platform/house_ad_network.h"
#include "engine/platform/system_font.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/render/ui_pass.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/runtime/headless_runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/ads/ad_mob_script.h"
#include "game/ads/ads_manager.h"
#include "game/game_types.h"
#include "game/state/constansts.h"
#include "game/state/saved_progress.h"

namespace didud {
namespace {

struct HouseAdsWindow {
  AppLog windowLog;
  std::unique_ptr<Window> window;
  TempDir dir;
  RecordingDevice* device = nullptr;
  std::unique_ptr<EngineRuntime> rt;
  std::unique_ptr<Renderer> renderer;
  AdsManager* facade = nullptr;

  HouseAdsWindow() {
    windowLog.SetSink(nullptr);
    WindowDef def;
    def.offscreen = std::getenv("DISPLAY") == nullptr;
    def.hidden = def.offscreen;
    def.resizable = false;
    window = std::make_unique<Window>(def, windowLog);
    if (!window->IsOpen() || !window->HasGl()) {
      window.reset();
      return;
    }
    RuntimeDef rd;
    rd.dataDir = dir.Path();
    rd.registerTypes = RegisterGameTypes;
    rd.logToStderr = false;
    rd.settingOverrides = {{"ads.house.latencySeconds", "0"}, {"ads.house.fillRate", "1"}};
    auto recording = std::make_unique<RecordingDevice>();
    recording->SetScreen(window->Size());
    device = recording.get();
    rd.device = std::move(recording);
    rd.ads = std::make_unique<HouseAdNetwork>();
    rt = std::make_unique<EngineRuntime>(std::move(rd));
    renderer = std::make_unique<Renderer>(*rt);
    renderer->AddPass(std::make_unique<UiPass>(*rt, renderer->Textures(), SystemUiFontPath()));
    rt->AddSystem(*renderer);
  }
  ~HouseAdsWindow() {
    if (rt) rt->RemoveSystem(*renderer);
  }

  void Frames(int frames) {
    for (int i = 0; i < frames; ++i) {
      rt->Step(1.0 / 60);
      window->SwapBuffers();
    }
  }
  // The worker answers on its own time: frames until `done` or `seconds` have passed.
  template <class Done>
  bool FramesUntil(Done done, double seconds = 2) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < end) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    return done();
  }
  // The overlays go by the runtime's real time: 1/60 s a frame here.
  void FramesFor(double seconds) { Frames(static_cast<int>(seconds * 60)); }
  // The overlay's parts first: a scene may use their names too.
  void Tap(const char* name) {
    Object* overlay = rt->Find("HouseAdOverlay");
    Object* target = overlay ? overlay->FindChild(name) : nullptr;
    if (!target) target = rt->Find(name);
    ASSERT_NE(target, nullptr) << name;
    glm::vec2 at = rt->Ui().ScreenRect(*target).Center();
    rt->Input().TouchDown(1, at);
    rt->Input().TouchUp(1, at);
    Frames(2);
  }
  void Shot(const char* name) {
    const char* folder = std::getenv("DIDUD_AD_SHOTS");
    std::string path = folder ? std::string(folder) + "/" + name : dir.Path() + "/" + name;
    EXPECT_TRUE(renderer->CaptureNow(path)) << path;
  }
};

TEST(HouseAdsWindowTest, EachAdComesOnScreenAndItsCloseButtonTakesATap) {
  HouseAdsWindow w;
  if (!w.window) GTEST_FAIL() << "no GL window: is Mesa installed?";
  EngineRuntime& rt = *w.rt;
  // A screen-wide button under everything: no tap on an ad may reach it.
  ASSERT_TRUE(rt.LoadSceneFromJson("Under", R"({"objects": [{"name": "Canvas",
    "components": [{"type": "Canvas"}], "children": [{"name": "UnderButton", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "color": [0.1, 0.3, 0.5, 1]}, {"type": "Button"}]}]}]})"));
  int under = 0;
  rt.Find("UnderButton")->GetComponent<Button>()->AddClickHandler([&] { ++under; });
  Object* object = rt.Instantiate(AdsManager::kPrefab);
  ASSERT_NE(object, nullptr);
  rt.KeepAlive(*object);
  AdsManager& facade = *object->GetComponent<AdsManager>();
  AdMobScript& admob = *facade.admob.Get();
  ASSERT_TRUE(w.FramesUntil([&] {
    return rt.Ads().IsShowing(AdFormat::Banner) && admob.IsInterLoaded() && admob.IsVideoAdLoaded();
  }));
  w.Frames(1);
  w.Shot("house_banner.png");

  // A tap on the banner opens the promoted game's store page.
  w.Tap("BannerStrip");
  ASSERT_EQ(w.device->OpenedLinks().size(), 1u);
  EXPECT_TRUE(w.device->OpenedLinks()[0].starts_with("https://"));

  facade.ShowAdmobInterstitial();
  EXPECT_FALSE(rt.Find("CloseButton")) << "not even in the frame it comes up";
  w.Frames(2);
  ASSERT_TRUE(rt.Ads().IsShowing(AdFormat::Interstitial));
  EXPECT_FALSE(rt.Find("CloseButton")) << "the close button waits 3 s";
  w.Tap("Backdrop");
  w.Frames(static_cast<int>(HouseAdNetwork::kInterstitialCloseDelay * 60) + 2);
  w.Shot("house_interstitial.png");
  w.Tap("CloseButton");
  EXPECT_FALSE(rt.Ads().IsShowing(AdFormat::Interstitial));
  EXPECT_TRUE(w.FramesUntil([&] { return admob.IsInterLoaded(); })) << "the next one";

  int paid = 0;
  facade.ShowRewardedVideoAd([&] { ++paid; });
  w.Frames(100);
  ASSERT_TRUE(rt.Ads().IsShowing(AdFormat::Rewarded));
  w.Shot("house_rewarded.png");
  Object* hero = rt.Find("Hero");
  ASSERT_NE(hero, nullptr);
  glm::vec2 before = rt.Ui().ScreenRect(*hero).Center();
  w.Frames(30);
  EXPECT_NE(rt.Ui().ScreenRect(*hero).Center(), before) << "the promotion moves";
  w.Tap("CloseButton");
  EXPECT_FALSE(rt.Ads().IsShowing(AdFormat::Rewarded));
  EXPECT_EQ(paid, 0) << "closed before the end";
  EXPECT_TRUE(w.FramesUntil([&] { return admob.IsVideoAdLoaded(); })) << "a fresh video";
  EXPECT_EQ(under, 0) << "a tap went through an ad";
}

TEST(HouseAdsWindowTest, TheGamesScreensShowEachAdWhereAPlayerMeetsIt) {
  HouseAdsWindow w;
  if (!w.window) GTEST_FAIL() << "no GL window: is Mesa installed?";
  EngineRuntime& rt = *w.rt;
  Constansts::Reset();
  // The main menu makes the facade; the banner comes up across the top at full width.
  ASSERT_TRUE(rt.LoadSceneNow("MainMenu"));
  Object* facade = nullptr;
  ASSERT_TRUE(w.FramesUntil([&] {
    facade = rt.Find(AdsManager::kObjectName);
    AdMobScript* admob = facade ? facade->GetComponent<AdMobScript>() : nullptr;
    return rt.Ads().IsShowing(AdFormat::Banner) && admob && admob->IsInterLoaded() &&
           admob->IsVideoAdLoaded();
  }));
  w.FramesFor(1.5);  // the menu slides in
  w.Shot("game_banner.png");
  ScreenSize screen = w.device->Screen();
  Rect strip = rt.Ui().ScreenRect(*rt.Find("BannerStrip"));
  EXPECT_EQ(strip.Max().y, screen.height);
  EXPECT_EQ(strip.size.x, screen.width);

  // Back from a level the menu shows an interstitial over itself.
  Constansts::isFromGamePlay = true;
  ASSERT_TRUE(rt.LoadSceneNow("MainMenu"));
  w.Frames(2);
  ASSERT_TRUE(rt.Ads().IsShowing(AdFormat::Interstitial));
  w.FramesFor(HouseAdNetwork::kInterstitialCloseDelay);
  w.Shot("game_interstitial.png");
  w.Tap("CloseButton");
  EXPECT_FALSE(rt.Ads().IsShowing(AdFormat::Interstitial));

  // The shark screen's video offer plays the moving video; closed early, it pays nothing.
  saved::Write(rt.Prefs(), saved::kCoins, 50);
  ASSERT_TRUE(rt.LoadSceneNow("SelectionScene"));
  w.Frames(2);
  w.Tap("FreeCoinsButton");
  w.Tap("WatchVideoButton");
  ASSERT_TRUE(w.FramesUntil([&] { return rt.Ads().IsShowing(AdFormat::Rewarded); }));
  w.FramesFor(1.2);
  w.Shot("game_rewarded_1s.png");
  Object* hero = rt.Find("Hero");
  ASSERT_NE(hero, nullptr);
  glm::vec2 before = rt.Ui().ScreenRect(*hero).Center();
  w.FramesFor(2);
  w.Shot("game_rewarded_3s.png");
  EXPECT_NE(rt.Ui().ScreenRect(*hero).Center(), before) << "the promotion moves";
  w.FramesFor(3);
  w.Shot("game_rewarded_6s.png");
  w.Tap("CloseButton");
  w.Frames(2);
  EXPECT_FALSE(rt.Ads().IsShowing(AdFormat::Rewarded));
  EXPECT_EQ(saved::Read(rt.Prefs(), saved::kCoins), 50);
}

}  // namespace
}  // namespace didud
