// A frame of the world renderer at 1280x720 (Mesa's llvmpipe where there is no GPU): 300
// swimming fish, 40 spinning coins, a bumpy seabed with caustics, fog, the water's lighter
// surface behind it all, a drifting camera and a HUD's worth of UI objects. Drawn into a
// window on the display (Xvfb will do) and presented there without waiting for vsync; with
// no DISPLAY set, into SDL's offscreen window (the label says which). glFinish ends each
// frame, so the time is the drawing's and the swap's, not just the queueing of them.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>
#include <glm/gtc/constants.hpp>

#include "bench_window.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/platform/system_font.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_data.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/ui_pass.h"
#include "engine/runtime/headless_runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace didud {
namespace {

constexpr float kPi = glm::pi<float>();

// Swims a circle around where it started, turned along its path.
class Swimmer : public Component {
 public:
  static constexpr const char* kTypeName = "Swimmer";
  static void Describe(TypeBuilder<Swimmer>&) {}
  glm::vec3 centre{0.0f};
  float radius = 5.0f, speed = 1.0f, phase = 0.0f;
  void OnUpdate() override {
    float a = phase + speed * static_cast<float>(GetRuntime().Time().Now());
    glm::vec3 at = centre + glm::vec3(std::cos(a), 0.3f * std::sin(2 * a), std::sin(a)) * radius;
    Owner().LookAt(at + glm::vec3(-std::sin(a), 0, std::cos(a)));
    Owner().SetPosition(at);
  }
};

class Spinner : public Component {
 public:
  static constexpr const char* kTypeName = "Spinner";
  static void Describe(TypeBuilder<Spinner>&) {}
  void OnUpdate() override {
    Owner().Rotate({0, 180.0f * static_cast<float>(GetRuntime().Time().Delta()), 0});
  }
};

// Glides over the seabed, looking a little down and ahead.
class Drifter : public Component {
 public:
  static constexpr const char* kTypeName = "Drifter";
  static void Describe(TypeBuilder<Drifter>&) {}
  void OnUpdate() override {
    float t = static_cast<float>(GetRuntime().Time().Now());
    Owner().SetPosition({40.0f * std::sin(0.05f * t), 6.0f, -60.0f + 3.0f * t});
    Owner().SetEulerAngles({12.0f, 10.0f * std::sin(0.1f * t), 0.0f});
  }
};

// The HUD label that changes every frame, as a timer's does.
class Ticker : public Component {
 public:
  static constexpr const char* kTypeName = "Ticker";
  static void Describe(TypeBuilder<Ticker>&) {}
  int frame = 0;
  void OnUpdate() override { Owner().GetComponent<Text>()->text = std::to_string(++frame); }
};

HeadlessDef Types() {
  return {.registerTypes = [](TypeRegistry& r) {
    r.Register<Swimmer>();
    r.Register<Spinner>();
    r.Register<Drifter>();
    r.Register<Ticker>();
  }};
}

MeshVertex Vertex(glm::vec3 position, glm::vec3 normal, glm::vec3 color) {
  return {position, glm::normalize(normal), glm::u8vec4(glm::vec4(color, 1.0f) * 255.0f)};
}

void Finish(MeshData& mesh, const char* part) {
  mesh.parts.push_back({part, 0, static_cast<uint32_t>(mesh.indices.size())});
}

// A spindle of `rings` bands of `around` quads and a tail fin, pale below, darker above:
// 202 triangles in ten bands of ten, the far stand-in 42 in five of four.
MeshData Fish(int rings, int around) {
  MeshData mesh;
  const int kRings = rings, kAround = around;
  for (int ring = 0; ring <= kRings; ++ring) {
    float along = static_cast<float>(ring) / static_cast<float>(kRings);  // 0 at the nose
    float z = 0.6f - 1.2f * along;
    float girth = std::sin(kPi * along) * 0.25f;
    for (int i = 0; i < kAround; ++i) {
      float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(kAround);
      glm::vec3 n(std::cos(a), std::sin(a), 0.0f);
      glm::vec3 shade = glm::mix(glm::vec3(1.0f), glm::vec3(0.55f), 0.5f + 0.5f * n.y);
      mesh.vertices.push_back(Vertex({n.x * girth * 0.7f, n.y * girth, z}, n, shade));
    }
  }
  for (int ring = 0; ring < kRings; ++ring)
    for (int i = 0; i < kAround; ++i) {
      uint32_t a = ring * kAround + i, b = ring * kAround + (i + 1) % kAround;
      for (uint32_t index : {a, a + kAround, b, b, a + kAround, b + kAround})
        mesh.indices.push_back(index);
    }
  // The tail fin is flat: one triangle for each side.
  for (float side : {1.0f, -1.0f}) {
    auto tail = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back(Vertex({0, 0, -0.55f}, {side, 0, 0}, glm::vec3(0.7f)));
    mesh.vertices.push_back(Vertex({0, 0.3f, -0.85f}, {side, 0, 0}, glm::vec3(0.7f)));
    mesh.vertices.push_back(Vertex({0, -0.3f, -0.85f}, {side, 0, 0}, glm::vec3(0.7f)));
    uint32_t turn = side > 0 ? 0 : 1;  // the back face runs the other way round
    for (uint32_t index : {tail, tail + 1 + turn, tail + 2 - turn}) mesh.indices.push_back(index);
  }
  Finish(mesh, "Body");
  return mesh;
}

// A gold disc on its edge: 16 sides, two caps, 64 triangles.
MeshData Coin() {
  MeshData mesh;
  constexpr int kSides = 16;
  const glm::vec3 gold(1.0f, 0.8f, 0.25f);
  for (float face : {-1.0f, 1.0f}) {
    auto centre = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back(Vertex({0, 0, 0.08f * face}, {0, 0, face}, gold));
    for (int i = 0; i < kSides; ++i) {
      float a = 2 * kPi * static_cast<float>(i) / kSides;
      mesh.vertices.push_back(
          Vertex({std::cos(a) * 0.5f, std::sin(a) * 0.5f, 0.08f * face}, {0, 0, face}, gold));
    }
    // Counter-clockwise about the face's own normal, so the two caps run opposite ways.
    for (uint32_t i = 0; i < kSides; ++i) {
      uint32_t here = centre + 1 + i, next = centre + 1 + (i + 1) % kSides;
      for (uint32_t index : {centre, face > 0 ? here : next, face > 0 ? next : here})
        mesh.indices.push_back(index);
    }
  }
  auto rim = static_cast<uint32_t>(mesh.vertices.size());
  for (int i = 0; i < kSides; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / kSides;
    glm::vec3 n(std::cos(a), std::sin(a), 0);
    mesh.vertices.push_back(Vertex(n * 0.5f + glm::vec3(0, 0, -0.08f), n, gold * 0.8f));
    mesh.vertices.push_back(Vertex(n * 0.5f + glm::vec3(0, 0, 0.08f), n, gold * 0.8f));
  }
  for (uint32_t i = 0; i < kSides; ++i) {
    uint32_t a = rim + 2 * i, b = rim + 2 * ((i + 1) % kSides);
    for (uint32_t index : {a, b, a + 1, a + 1, b, b + 1}) mesh.indices.push_back(index);
  }
  Finish(mesh, "Coin");
  return mesh;
}

float SeabedHeight(float x, float z) {
  return 1.5f * std::sin(0.11f * x) * std::cos(0.07f * z) + 0.6f * std::sin(0.31f * x + 0.23f * z);
}

// The seabed is 200 x 200 units in 100 x 100 cells, 20,000 triangles of sand, laid as 5 x 5
// tiles so that those out of sight are culled and far ones drawn coarser.
constexpr int kTiles = 5;
constexpr float kSeabedSize = 200.0f, kTileSize = kSeabedSize / kTiles;
constexpr int kTileCells = 100 / kTiles, kFarTileCells = 4;

// The tile whose corner nearest the seabed's is `corner`, in its own space (origin at its
// centre), in `cells` x `cells` cells. A skirt hangs from its edges, so where a fine tile
// meets a coarse one the seam shows sand, not the water behind.
MeshData SeabedTile(glm::vec2 corner, int cells) {
  MeshData mesh;
  const float step = kTileSize / static_cast<float>(cells);
  const glm::vec2 centre = corner + glm::vec2(kTileSize / 2);
  auto vertex = [&](int i, int j, float drop) {
    float x = corner.x + static_cast<float>(i) * step, z = corner.y + static_cast<float>(j) * step;
    float h = SeabedHeight(x, z);
    glm::vec3 normal(SeabedHeight(x - 0.5f, z) - SeabedHeight(x + 0.5f, z), 1.0f,
                     SeabedHeight(x, z - 0.5f) - SeabedHeight(x, z + 0.5f));
    glm::vec3 sand =
        glm::mix(glm::vec3(0.55f, 0.5f, 0.38f), glm::vec3(0.75f, 0.7f, 0.52f), 0.5f + 0.25f * h);
    mesh.vertices.push_back(Vertex({x - centre.x, h - drop, z - centre.y}, normal, sand));
    return static_cast<uint32_t>(mesh.vertices.size() - 1);
  };
  for (int j = 0; j <= cells; ++j)
    for (int i = 0; i <= cells; ++i) vertex(i, j, 0);
  const auto row = static_cast<uint32_t>(cells + 1);
  for (uint32_t j = 0; j < static_cast<uint32_t>(cells); ++j)
    for (uint32_t i = 0; i < static_cast<uint32_t>(cells); ++i) {
      uint32_t a = j * row + i, b = a + row;
      for (uint32_t index : {a, b, a + 1, a + 1, b, b + 1}) mesh.indices.push_back(index);
    }
  // Each edge, walked along, with its twin half a unit lower.
  const glm::ivec2 starts[] = {{0, 0}, {cells, 0}, {cells, cells}, {0, cells}};
  const glm::ivec2 steps[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  for (int edge = 0; edge < 4; ++edge)
    for (int k = 0; k < cells; ++k) {
      glm::ivec2 p = starts[edge] + steps[edge] * k, q = p + steps[edge];
      auto top = static_cast<uint32_t>(p.y) * row + static_cast<uint32_t>(p.x);
      auto next = static_cast<uint32_t>(q.y) * row + static_cast<uint32_t>(q.x);
      uint32_t low = vertex(p.x, p.y, 0.5f), lowNext = vertex(q.x, q.y, 0.5f);
      for (uint32_t index : {top, low, next, next, low, lowNext}) mesh.indices.push_back(index);
    }
  Finish(mesh, "Sand");
  return mesh;
}

MeshRenderer& Show(Object& object, const char* mesh, glm::vec4 color) {
  MeshRenderer& renderer = *object.AddComponent<MeshRenderer>();
  renderer.mesh = MeshRef(mesh);
  renderer.color = color;
  return renderer;
}

// Beyond these distances (units) fish are some 35 pixels long and a seabed tile's cells
// a few pixels wide: the coarse meshes look the same there.
constexpr float kFarFish = 20.0f, kFarTile = 50.0f;

void BuildWorld(Runtime& rt, Renderer& renderer) {
  renderer.Meshes().Add("Fish", Fish(10, 10));
  renderer.Meshes().Add("FishFar", Fish(5, 4));
  renderer.Meshes().Add("Coin", Coin());

  Object& water = rt.CreateObject("Water");
  RenderSettings& look = *water.AddComponent<RenderSettings>();
  look.fogDensity = 0.02f;
  look.causticsScale = 0.15f;
  look.surfaceColor = {0.5f, 0.82f, 0.9f};
  Object& sun = rt.CreateObject("Sun");
  sun.SetEulerAngles({60, 30, 0});
  sun.AddComponent<Light>()->intensity = 1.1f;
  Object& eye = rt.CreateObject("Camera");
  Camera& camera = *eye.AddComponent<Camera>();
  camera.clearToWater = true;
  eye.AddComponent<Drifter>();

  for (int tz = 0; tz < kTiles; ++tz)
    for (int tx = 0; tx < kTiles; ++tx) {
      glm::vec2 corner = glm::vec2(tx, tz) * kTileSize - kSeabedSize / 2;
      std::string name = "Seabed" + std::to_string(tz * kTiles + tx);
      renderer.Meshes().Add(name, SeabedTile(corner, kTileCells));
      renderer.Meshes().Add(name + "Far", SeabedTile(corner, kFarTileCells));
      Object& tile = rt.CreateObject("Seabed");
      tile.SetPosition({corner.x + kTileSize / 2, 0, corner.y + kTileSize / 2});
      MeshRenderer& sand = Show(tile, name.c_str(), glm::vec4(1));
      sand.caustics = true;
      sand.farMesh = MeshRef(name + "Far");
      sand.farDistance = kFarTile;
    }
  const glm::vec4 colors[] = {
      {1.0f, 0.85f, 0.2f, 1}, {0.3f, 0.6f, 1.0f, 1}, {1.0f, 0.35f, 0.3f, 1}};
  for (int i = 0; i < 300; ++i) {
    Object& fish = rt.CreateObject("Fish");
    MeshRenderer& body = Show(fish, "Fish", colors[i % 3]);
    body.oneSided = true;
    body.farMesh = MeshRef("FishFar");
    body.farDistance = kFarFish;
    Swimmer& swim = *fish.AddComponent<Swimmer>();
    swim.centre = {static_cast<float>((i * 37) % 80 - 40), 3.0f + static_cast<float>(i % 7),
                   static_cast<float>((i * 53) % 120 - 50)};
    swim.radius = 2.0f + static_cast<float>(i % 5);
    swim.speed = 0.4f + 0.1f * static_cast<float>(i % 4);
    swim.phase = static_cast<float>(i);
  }
  for (int i = 0; i < 40; ++i) {
    Object& coin = rt.CreateObject("Coin");
    coin.SetPosition(
        {static_cast<float>((i % 8) * 6 - 21), 2.5f, static_cast<float>((i / 8) * 12 - 30)});
    MeshRenderer& gold = Show(coin, "Coin", glm::vec4(1));
    gold.emission = 0.3f;
    gold.oneSided = true;
    coin.AddComponent<Spinner>();
  }
}

// A level's HUD: ten panels, ten icons and ten labels, one of which changes every frame.
void BuildUi(Runtime& rt) {
  Object& canvas = rt.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  auto element = [&](const char* name, glm::vec2 at, glm::vec2 size) -> Object& {
    Object& object = rt.CreateObject(name, &canvas);
    RectTransform& rect = *object.AddComponent<RectTransform>();
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(at);
    return object;
  };
  for (int i = 0; i < 10; ++i) {
    glm::vec2 at(-560.0f + 124.0f * i, 300.0f);
    element("Panel", at, {120, 60}).AddComponent<Image>()->SetPicture(PictureRef("CounterPanel"));
    element("Icon", at + glm::vec2(-35, 0), {40, 40})
        .AddComponent<Image>()
        ->SetPicture(PictureRef(i % 2 ? "FishIcon" : "CoinIcon"));
    Object& label = element("Label", at + glm::vec2(20, 0), {70, 40});
    label.AddComponent<Text>()->text = "x" + std::to_string(i * 10);
    if (i == 0) label.AddComponent<Ticker>();
  }
}

void BM_WorldFrame(benchmark::State& state) {
  AppLog log;
  log.SetSink(nullptr);
  WindowDef def;  // the headless runtime's 1280x720 screen
  def.resizable = false;
  def.vsync = false;
  // With a display the frame must be presented on it, never quietly on the offscreen
  // driver instead. A busy Xvfb now and then turns SDL's first connection away.
  def.offscreen = std::getenv("DISPLAY") == nullptr;
  auto window = std::make_unique<Window>(def, log);
  for (int retry = 0; retry < 5 && !window->HasGl(); ++retry) {
    window.reset();  // SDL's video is process-wide: one window at a time
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    window = std::make_unique<Window>(def, log);
  }
  if (!window->HasGl()) {
    state.SkipWithError(("no GL window: " + window->Error()).c_str());
    return;
  }
  HeadlessRuntime rt(Types());
  Renderer renderer(rt);
  auto ownedUi = std::make_unique<UiPass>(rt, renderer.Textures(), SystemUiFontPath());
  UiPass& ui = *ownedUi;
  renderer.AddPass(std::move(ownedUi));
  rt.AddSystem(renderer);
  window->SetClearBeforeSwap(false);
  BuildWorld(rt, renderer);
  BuildUi(rt);
  rt.Frames(3);  // shaders compiled, buffers sized
  renderer.Finish();
  for (auto _ : state) bench::PresentFrame(*window, rt, renderer);
  state.SetLabel(window->VideoDriver());
  state.counters["drawCalls"] = renderer.Stats().drawCalls;
  state.counters["uiDrawCalls"] = ui.DrawCalls();
  state.counters["triangles"] = static_cast<double>(renderer.Stats().triangles);
  rt.RemoveSystem(renderer);
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
}  // namespace didud

BENCHMARK_MAIN();
