// The ads' costs: a facade call reaching its adapter (and the adapter's network), the
// network's events carried from a worker thread to their handlers on the main thread at
// the start of a frame (with the heap allocations that takes), and the house ads' overlays
// updated and drawn in a frame at 1280x720 on whatever GL the machine has (llvmpipe on CI),
// to the finish.

#include <epoxy/gl.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "engine/ads/scripted_ad_network.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/device/recording_device.h"
#include "engine/platform/house_ad_network.h"
#include "engine/platform/system_font.h"
#include "engine/platform/window.h"
#include "engine/render/texture_store.h"
#include "engine/render/ui_pass.h"
#include "engine/runtime/headless_runtime.h"
#include "game/ads/ad_mob_script.h"
#include "game/ads/ads_manager.h"
#include "game/game_types.h"
#include "game/state/constansts.h"

namespace didud {
namespace {

RuntimeDef GameRuntime(const TempDir& dir) {
  RuntimeDef def;
  def.dataDir = dir.Path();
  def.registerTypes = RegisterGameTypes;
  def.logToStderr = false;
  return def;
}

AdsManager* MakeFacade(EngineRuntime& rt) {
  if (!rt.LoadSceneFromJson("Scene", R"({"objects": []})")) return nullptr;
  Object* object = rt.Instantiate(AdsManager::kPrefab);
  if (!object) return nullptr;
  rt.KeepAlive(*object);
  return object->GetComponent<AdsManager>();
}

// The facade as the screens call it, on the scripted network once it has started and
// answered: a banner that loaded, and no interstitial or video to be had, so the calls
// change nothing and each one can be repeated.
void BM_FacadeCall(benchmark::State& state, void (*call)(AdsManager&)) {
  TempDir dir;
  EngineRuntime rt(GameRuntime(dir));
  auto& network = static_cast<ScriptedAdNetwork&>(rt.Ads());
  AdsManager* facade = MakeFacade(rt);
  if (!facade) return state.SkipWithError("no ads facade");
  for (int i = 0; i < 2; ++i) rt.Step(1.0 / 60);
  network.SetFill(ScriptedFill::NoFill);
  for (int i = 0; i < 2; ++i) rt.Step(1.0 / 60);  // the banner loaded before the no-fill
  AdMobScript& admob = *facade->admob.Get();
  admob.RequestInterstitial();
  admob.RequestRewardBasedVideo();
  for (int i = 0; i < 2; ++i) rt.Step(1.0 / 60);
  if (!admob.IsBannerLoaded() || admob.IsInterLoaded() || admob.IsVideoAdLoaded())
    return state.SkipWithError("the network did not answer as set");
  for (auto _ : state) call(*facade);
  Constansts::Reset();
}
BENCHMARK_CAPTURE(BM_FacadeCall, ShowBanner, [](AdsManager& f) { f.ShowBanner(); });
BENCHMARK_CAPTURE(BM_FacadeCall, HideBanner, [](AdsManager& f) { f.HideBanner(); });
BENCHMARK_CAPTURE(BM_FacadeCall, ShowAdmobInterstitial,
                  [](AdsManager& f) { f.ShowAdmobInterstitial(); });
BENCHMARK_CAPTURE(BM_FacadeCall, ShowRewardedVideoAd,
                  [](AdsManager& f) { f.ShowRewardedVideoAd([] {}); });

// A worker thread reports `range(0)` events a frame, as a network's own thread does; the
// main thread then starts its frame, which hands each one to its handler. The handshake
// keeps one frame's events to that frame, so each frame carries the same load.
void BM_EventsToTheMainThread(benchmark::State& state) {
  const int perFrame = static_cast<int>(state.range(0));
  TempDir dir;
  EngineRuntime rt(GameRuntime(dir));
  auto& network = static_cast<ScriptedAdNetwork&>(rt.Ads());
  const AdId video = network.CreateRewarded("bench-video");
  const AdId interstitial = network.CreateInterstitial("bench-interstitial");
  long handled = 0;
  network.On(video, AdEventKind::EarnedReward, [&](const AdEvent&) { ++handled; });
  network.On(interstitial, AdEventKind::FailedToLoad, [&](const AdEvent&) { ++handled; });

  std::atomic<long> asked{0}, reported{0};
  std::atomic<bool> stop{false};
  std::thread worker([&] {
    for (long round = 1; !stop.load(); ++round) {
      while (asked.load() < round)
        if (stop.load()) return;
      for (int i = 0; i < perFrame; ++i)
        network.Report(i % 2
                           ? AdEvent::Make(video, AdEventKind::EarnedReward, 1, "coins")
                           : AdEvent::Make(interstitial, AdEventKind::FailedToLoad, 3, "No fill."));
      reported.store(round);
    }
  });
  double now = 0;
  // The time is the main thread's start of the frame alone; the wait for the worker is not
  // counted, though its allocations are.
  auto frame = [&] {
    long round = asked.fetch_add(1) + 1;
    while (reported.load() < round) std::this_thread::yield();
    auto start = std::chrono::steady_clock::now();
    network.BeginFrame(now += 1.0 / 60);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  for (int i = 0; i < 10; ++i) frame();  // the queue's storage grows to its steady size
  long before = bench::allocations.load();
  handled = 0;
  for (auto _ : state) state.SetIterationTime(frame());
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocations/frame"] =
      static_cast<double>(bench::allocations.load() - before) / frames;
  state.counters["events/frame"] = static_cast<double>(handled) / frames;
  stop = true;
  worker.join();
}
BENCHMARK(BM_EventsToTheMainThread)->Arg(1)->Arg(8)->Arg(64)->UseManualTime();

// The house network in a window: the overlay asked for by `show` (none, the banner, an
// interstitial or the rewarded video), then frames each updating the runtime (the video
// moves) and drawing the UI, with nothing else on screen.
void BM_HouseOverlayFrame(benchmark::State& state, void (*show)(AdsManager&)) {
  AppLog windowLog;
  windowLog.SetSink(nullptr);
  WindowDef windowDef;
  windowDef.offscreen = true;
  windowDef.hidden = true;
  Window window(windowDef, windowLog);
  if (!window.HasGl()) return state.SkipWithError("no offscreen GL window on this machine");
  TempDir dir;
  RuntimeDef def = GameRuntime(dir);
  auto device = std::make_unique<RecordingDevice>();
  device->SetScreen(window.Size());
  def.device = std::move(device);
  def.ads = std::make_unique<HouseAdNetwork>();
  def.settingOverrides = {{"ads.house.latencySeconds", "0"}, {"ads.house.fillRate", "1"}};
  EngineRuntime rt(std::move(def));
  AdsManager* facade = MakeFacade(rt);
  if (!facade) return state.SkipWithError("no ads facade");
  AdMobScript& admob = *facade->admob.Get();
  for (int i = 0; i < 300 && !(admob.IsInterLoaded() && admob.IsVideoAdLoaded()); ++i) {
    rt.Step(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!admob.IsBannerLoaded()) return state.SkipWithError("the house network did not fill");
  show(*facade);
  {
    TextureStore textures(rt.Assets(), rt.Log());
    UiPass pass(rt, textures, SystemUiFontPath());
    const glm::ivec2 screen(window.Size().width, window.Size().height);
    for (int i = 0; i < 3; ++i) {  // the pictures and the label atlas, loaded once
      rt.Step(1.0 / 60);
      pass.Draw(screen);
    }
    glFinish();
    for (auto _ : state) {
      rt.Step(1.0 / 60);
      pass.Draw(screen);
      glFinish();
    }
    state.counters["draw calls"] = pass.DrawCalls();
    state.counters["width"] = screen.x;
    state.counters["height"] = screen.y;
  }
  Constansts::Reset();
}
BENCHMARK_CAPTURE(BM_HouseOverlayFrame, nothing, [](AdsManager& f) { f.HideBanner(); })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_HouseOverlayFrame, banner, [](AdsManager&) {})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_HouseOverlayFrame, interstitial,
                  [](AdsManager& f) { f.ShowAdmobInterstitial(); })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_HouseOverlayFrame, rewarded,
                  [](AdsManager& f) { f.ShowRewardedVideoAd([] {}); })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace didud

BENCHMARK_MAIN();
