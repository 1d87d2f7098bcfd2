// The UI's costs: laying out a label and a wrapped paragraph, rasterising one size's glyph
// atlas (paid the first time a size is drawn), and a whole UI frame of a busy menu (60
// images, 30 labels) drawn on whatever GL the machine has (llvmpipe on CI), to the finish.

#include <epoxy/gl.h>

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/device/recording_device.h"
#include "engine/platform/system_font.h"
#include "engine/platform/window.h"
#include "engine/render/font_face.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/text_layout.h"
#include "engine/render/texture_store.h"
#include "engine/render/ui_pass.h"
#include "engine/runtime/headless_runtime.h"

namespace didud {
namespace {

// The lambda runs on the first call alone, so the benchmarks share one face and none times its
// loading. A failed load leaves null, which is kept and not retried, and its error text is
// dropped; callers must check the result.
const FontFace* UiFont() {
  static std::unique_ptr<FontFace> face = [] {
    std::string error;
    return FontFace::Load(SystemUiFontPath(), error);
  }();
  return face.get();
}

// Also the menu's title, pasted unescaped into the scene's JSON, so it must hold no quotes or
// backslashes.
constexpr const char* kLabel = "EAT 60 FISH BEFORE TIME RUNS OUT!";
constexpr const char* kParagraph =
    "Swim through the reef, eat the fish that cross your path and pick up every coin you "
    "find. Break the cage before the timer runs out, then find the chest hidden among the "
    "rocks. Watch out for the diver and the crocodile: they bite back. Each won level "
    "unlocks the next one and earns up to three stars.";

// The atlas is built before the loop, so only layout is timed. The width is that of the box the
// text is centred in: 800 for the label, 400 for the paragraph so that it wraps.
void BM_LayOutText(benchmark::State& state, const char* text, float width) {
  const FontFace* face = UiFont();
  if (!face) return state.SkipWithError("no UI font on this machine");
  GlyphAtlas atlas(*face, 32);
  for (auto _ : state)
    benchmark::DoNotOptimize(LayOutText(text, atlas, {width, 400}, TextAlignment::Center));
}
BENCHMARK_CAPTURE(BM_LayOutText, label, kLabel, 800.0f);
BENCHMARK_CAPTURE(BM_LayOutText, paragraph, kParagraph, 400.0f);

void BM_GlyphAtlas(benchmark::State& state) {
  const FontFace* face = UiFont();
  if (!face) return state.SkipWithError("no UI font on this machine");
  // Each pass builds and destroys a whole atlas, so both costs are in the figure.
  for (auto _ : state)
    benchmark::DoNotOptimize(GlyphAtlas(*face, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_GlyphAtlas)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);

// A menu: a background, 59 buttons in a grid with a label each, and a title.
std::string MenuScene() {
  std::string children =
      R"({"name": "Back", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
          "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image", "color": [0, 0.2, 0.4, 1]}]})";
  // Ten buttons to a row: button 58 is in column 8 of row 5, at x = -560 + 8 * 120 = 400 and y =
  // -250 + 5 * 90 = 200.
  for (int i = 0; i < 59; ++i) {
    std::string position = "[" + std::to_string(-560 + (i % 10) * 120) + ", " +
                           std::to_string(-250 + (i / 10) * 90) + ", 0]";
    children += R"(, {"name": "Button)" + std::to_string(i) + R"(", "position": )" + position +
                R"(, "components": [{"type": "RectTransform", "sizeDelta": [110, 80]},
                    {"type": "Image", "color": [0.9, 0.6, 0.1, 0.9]}])";
    // Buttons 0 to 28 get a child label, "LEVEL 1" to "LEVEL 29". With the title that makes 30
    // texts, against 60 images: the background and 59 buttons.
    if (i < 29)
      children += R"(, "children": [{"name": "Label", "components": [{"type": "RectTransform",
          "sizeDelta": [110, 80]}, {"type": "Text", "text": "LEVEL )" +
                  std::to_string(i + 1) + R"(", "fontSize": 22}]}])";
    children += "}";
  }
  children += R"(, {"name": "Title", "position": [0, 300, 0], "components": [{"type":
      "RectTransform", "sizeDelta": [900, 80]}, {"type": "Text", "text": ")" +
              std::string(kLabel) + R"(", "fontSize": 48}]})";
  return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
         children + "]}]}";
}

void BM_UiFrame(benchmark::State& state) {
  AppLog windowLog;
  windowLog.SetSink(nullptr);
  WindowDef def;
  def.offscreen = true;
  def.hidden = true;
  Window window(def, windowLog);
  if (!window.HasGl()) return state.SkipWithError("no offscreen GL window on this machine");
  HeadlessRuntime rt;
  // The scene must be laid out for the same screen size that the pass draws at below.
  static_cast<RecordingDevice&>(rt.Device()).SetScreen(window.Size());
  if (!rt.LoadSceneFromJson("Menu", MenuScene())) return state.SkipWithError("menu scene");
  {
    // Declared after the window and the runtime, these two are destroyed before them.
    TextureStore textures(rt.Assets(), rt.Log());
    UiPass pass(rt, textures, SystemUiFontPath());
    glm::ivec2 screen(window.Size().width, window.Size().height);
    pass.Draw(screen);  // the atlases of the two sizes, made once
    // Waits for the warm-up draw, so none of its work runs on into the first timed frame.
    glFinish();
    for (auto _ : state) {
      pass.Draw(screen);
      // Blocks until GL has finished the frame; without it the loop would time little more than
      // handing over the commands.
      glFinish();
    }
    state.counters["draw calls"] = pass.DrawCalls();
    state.counters["triangles"] = pass.Triangles();
  }
}
// Wall-clock time, because GL may do the work on other threads or on a GPU, which this thread's
// CPU time would miss.
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace didud

BENCHMARK_MAIN();
