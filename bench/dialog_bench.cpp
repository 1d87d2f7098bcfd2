// A frame of the real level scene while a dialog slides in, drawn at 1280x720 (Mesa's
// llvmpipe where there is no GPU): level 9's content in sight, the pause dialog's dimmed
// background and panel coming up over it. Drawn into a window on the display (Xvfb will
// do), else into SDL's offscreen window (the label says which). Each iteration is one frame
// of the slide, to the finish; once the panel is in, the dialog is closed and opened again
// off the clock. Target: at most 16 ms a frame.
//
// BM_DialogSlideInFrame/0 is the same frame with no dialog, the level's own share;
// BM_DialogSlideInUi draws the UI alone (the HUD and the dialog over it), the dialog's.

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_window.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/device/recording_device.h"
#include "engine/platform/system_font.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_store.h"
#include "engine/render/ui_pass.h"
#include "engine/runtime/headless_runtime.h"
#include "game/dialogs/pause_script.h"
#include "game/game_types.h"
#include "game/state/constansts.h"
#include "level_nine.h"

namespace didud {
namespace {

// Level 9 in play, its countdown held off; the pause dialog of its scene.
PauseScript* IntoPlay(HeadlessRuntime& rt) {
  if (!bench::IntoLevelNine(rt)) return nullptr;
  return rt.Find("Canvas")->FindChild("PauseDialog")->GetComponent<PauseScript>();
}

// Times `frame` through slides of the pause dialog (or with none), reopening it off the
// clock each time it is in.
void TimeSlides(benchmark::State& state, HeadlessRuntime& rt, PauseScript& pause, bool sliding,
                const std::function<void()>& frame) {
  for (int i = 0; i < 3; ++i) frame();  // shaders compiled, atlases and buffers made
  std::vector<double> millis;
  if (sliding) pause.PauseClicked();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    millis.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    if (sliding && rt.Time().Scale() < 1) {
      state.PauseTiming();
      pause.ResumeClicked();
      for (int i = 0; i < 50; ++i) frame();
      pause.PauseClicked();
      state.ResumeTiming();
    }
  }
  std::sort(millis.begin(), millis.end());
  state.counters["median_ms"] = millis[millis.size() / 2];
  state.counters["p99_ms"] = millis[millis.size() * 99 / 100];
  state.counters["max_ms"] = millis.back();
}

void BM_DialogSlideInFrame(benchmark::State& state) {
  std::unique_ptr<Window> window = bench::OpenWindow();
  if (!window) return state.SkipWithError("no GL context on the offscreen driver");
  HeadlessRuntime rt({.registerTypes = RegisterGameTypes});
  static_cast<RecordingDevice&>(rt.Device()).SetScreen(window->Size());
  Renderer renderer(rt);
  renderer.AddPass(std::make_unique<UiPass>(rt, renderer.Textures(), SystemUiFontPath()));
  rt.AddSystem(renderer);
  window->SetClearBeforeSwap(false);
  PauseScript* pause = IntoPlay(rt);
  if (!pause) return state.SkipWithError("the level scene did not load");
  TimeSlides(state, rt, *pause, state.range(0) != 0,
             [&] { bench::PresentFrame(*window, rt, renderer); });
  state.SetLabel(window->VideoDriver());
  state.counters["drawCalls"] = renderer.Stats().drawCalls;
  rt.RemoveSystem(renderer);
  Constansts::Reset();
}
BENCHMARK(BM_DialogSlideInFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(5.0);

void BM_DialogSlideInUi(benchmark::State& state) {
  std::unique_ptr<Window> window = bench::OpenWindow();
  if (!window) return state.SkipWithError("no GL context on the offscreen driver");
  HeadlessRuntime rt({.registerTypes = RegisterGameTypes});
  static_cast<RecordingDevice&>(rt.Device()).SetScreen(window->Size());
  PauseScript* pause = IntoPlay(rt);
  if (!pause) return state.SkipWithError("the level scene did not load");
  TextureStore textures(rt.Assets(), rt.Log());
  UiPass ui(rt, textures, SystemUiFontPath());
  const glm::ivec2 screen(window->Size().width, window->Size().height);
  TimeSlides(state, rt, *pause, true, [&] {
    rt.Frames(1);
    glClear(GL_COLOR_BUFFER_BIT);
    ui.Draw(screen);
    glFinish();
  });
  state.SetLabel(window->VideoDriver());
  state.counters["drawCalls"] = ui.DrawCalls();
  Constansts::Reset();
}
BENCHMARK(BM_DialogSlideInUi)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
}  // namespace didud

BENCHMARK_MAIN();
