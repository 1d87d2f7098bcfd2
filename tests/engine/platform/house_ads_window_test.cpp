// The house ads in a GL window (SDL's offscreen driver, or the display when there is one):
// each ad comes on screen over a button, its close button takes a tap, and nothing under an
// overlay is reached. With DIDUD_AD_SHOTS set to a folder, the frames seen are kept there.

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
  // The worker answers on its own time: frames until `done` or two seconds have passed.
  template <class Done>
  bool FramesUntil(Done done) {
    for (int i = 0; i < 120 && !done(); ++i) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    return done();
  }
  void Tap(const char* name) {
    Object* target = rt->Find(name);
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

}  // namespace
}  // namespace didud
