// The renderer on a real GL context (a hidden window on SDL's offscreen driver; Mesa's
// llvmpipe where there is no GPU): what lands on the captured picture, what instancing
// saves, fog, and cameras that draw into textures.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/asset_catalogue.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/platform/system_font.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_combine.h"
#include "engine/render/mesh_data.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/ui_pass.h"
#include "engine/runtime/headless_runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"

namespace didud {
namespace {

// A unit cube around its origin, white, in one part.
MeshData Cube() {
  MeshData mesh;
  const glm::vec3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (glm::vec3 n : normals) {
    glm::vec3 a = glm::abs(n.x) > 0 ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    glm::vec3 b = glm::cross(n, a);
    auto first = static_cast<uint32_t>(mesh.vertices.size());
    for (glm::vec2 corner :
         {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
      mesh.vertices.push_back({0.5f * (n + corner.x * a + corner.y * b), n, glm::u8vec4(255)});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(first + i);
  }
  mesh.parts.push_back({"Body", 0, static_cast<uint32_t>(mesh.indices.size())});
  return mesh;
}

struct Picture {
  glm::ivec2 size{0};
  std::vector<unsigned char> rgba;  // top row first
  glm::vec3 At(int x, int y) const {
    const unsigned char* p = &rgba[(static_cast<size_t>(y) * size.x + x) * 4];
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
  }
  glm::vec3 Centre() const { return At(size.x / 2, size.y / 2); }
};

Picture Decode(const std::string& path) {
  Picture picture;
  int channels = 0;
  stbi_set_flip_vertically_on_load(0);
  unsigned char* pixels = stbi_load(path.c_str(), &picture.size.x, &picture.size.y, &channels, 4);
  if (!pixels) return picture;
  picture.rgba.assign(pixels, pixels + static_cast<size_t>(picture.size.x) * picture.size.y * 4);
  stbi_image_free(pixels);
  return picture;
}

// Meshes are lit in linear light and shown in sRGB, taken as a 2.2 power.
glm::vec3 OnScreen(glm::vec3 linear) {
  return glm::pow(linear, glm::vec3(1 / 2.2f));
}

void ExpectColor(glm::vec3 seen, glm::vec3 wanted, const std::string& what) {
  // Eight-bit channels, rounded by the driver.
  EXPECT_NEAR(seen.r, wanted.r, 2.5f / 255) << what;
  EXPECT_NEAR(seen.g, wanted.g, 2.5f / 255) << what;
  EXPECT_NEAR(seen.b, wanted.b, 2.5f / 255) << what;
}

class RendererTest : public ::testing::Test {
 protected:
  // One window for every case: opening SDL's video each time is slow.
  static void SetUpTestSuite() {
    log_ = new AppLog;
    log_->SetSink(nullptr);
    WindowDef def;  // the headless runtime's screen: 1280x720
    def.offscreen = true;
    def.hidden = true;
    window_ = new Window(def, *log_);
  }
  static void TearDownTestSuite() {
    delete window_;
    delete log_;
  }

  void SetUp() override {
    if (!window_->HasGl()) GTEST_FAIL() << "no GL context here: " << window_->Error();
    renderer_ = std::make_unique<Renderer>(rt);
    rt.AddSystem(*renderer_);
    renderer_->Meshes().Add("Cube", Cube());
  }
  void TearDown() override {
    if (!renderer_) return;
    rt.RemoveSystem(*renderer_);
    renderer_.reset();
  }

  Camera& AddCamera(glm::vec3 position, glm::vec3 euler = glm::vec3(0)) {
    Object& object = rt.CreateObject("Camera");
    object.SetPosition(position);
    object.SetEulerAngles(euler);
    Camera& camera = *object.AddComponent<Camera>();
    camera.clearColor = {0.1f, 0.2f, 0.3f, 1.0f};
    return camera;
  }
  MeshRenderer& AddCube(glm::vec3 position, glm::vec4 color = glm::vec4(1)) {
    Object& object = rt.CreateObject("Cube");
    object.SetPosition(position);
    MeshRenderer& renderer = *object.AddComponent<MeshRenderer>();
    renderer.mesh = MeshRef("Cube");
    renderer.color = color;
    return renderer;
  }
  RenderSettings& AddWater(float fogDensity) {
    RenderSettings& water = *rt.CreateObject("Water").AddComponent<RenderSettings>();
    water.ambientColor = glm::vec3(0.2f);
    water.fogColor = {0.1f, 0.2f, 0.3f};
    water.fogDensity = fogDensity;
    return water;
  }
  Picture Capture() {
    std::string path = rt.TempPath() + "/frame.png";
    EXPECT_TRUE(renderer_->CaptureNow(path));
    return Decode(path);
  }

  static AppLog* log_;
  static Window* window_;
  HeadlessRuntime rt;
  std::unique_ptr<Renderer> renderer_;
};

AppLog* RendererTest::log_ = nullptr;
Window* RendererTest::window_ = nullptr;

TEST_F(RendererTest, ALitCubeShowsInTheMiddleOverTheClearColour) {
  AddCamera({0, 0, 0});
  AddWater(0.0f);
  // Turned 60 degrees off the camera's line, the light falls on the cube's front at half
  // strength.
  Object& sun = rt.CreateObject("Sun");
  sun.SetEulerAngles({0, 60, 0});
  sun.AddComponent<Light>()->color = glm::vec3(1.0f);
  AddCube({0, 0, 5}, {0.8f, 0.3f, 0.1f, 1.0f}).Owner().SetLocalScale(glm::vec3(2));
  renderer_->CaptureNextFrame("relative.png");
  rt.Frames(1);

  Picture frame = Decode(rt.DataDir() + "/relative.png");
  ASSERT_EQ(frame.size, glm::ivec2(1280, 720)) << "a relative name lands in the data folder";
  ExpectColor(frame.Centre(), OnScreen(glm::vec3(0.8f, 0.3f, 0.1f) * (0.2f + 0.5f)),
              "lit front face");
  ExpectColor(frame.At(2, 2), {0.1f, 0.2f, 0.3f}, "corner");
  ExpectColor(frame.At(1277, 717), {0.1f, 0.2f, 0.3f}, "opposite corner");
  EXPECT_EQ(renderer_->Stats().drawCalls, 1);
  EXPECT_EQ(renderer_->Stats().triangles, 12);
}

TEST_F(RendererTest, TheUiIsDrawnOverTheWorldWhereItsRectangleIs) {
  renderer_->AddPass(std::make_unique<UiPass>(rt, renderer_->Textures(), SystemUiFontPath()));
  AddCamera({0, 0, 0});
  AddWater(0.0f);
  AddCube({0, 0, 5}, {0.8f, 0.3f, 0.1f, 1.0f}).Owner().SetLocalScale(glm::vec3(2));
  Object& canvas = rt.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  // A green badge over the middle of the cube, and a blue one near the top-left corner.
  auto badge = [&](glm::vec2 at, glm::vec4 color) {
    Object& object = rt.CreateObject("Badge", &canvas);
    RectTransform& rect = *object.AddComponent<RectTransform>();
    rect.sizeDelta = {100, 50};
    rect.SetAnchoredPosition(at);
    object.AddComponent<Image>()->color = color;
  };
  badge({0, 0}, {0, 1, 0, 1});
  badge({-540, 300}, {0, 0, 1, 1});
  Picture frame = Capture();

  ExpectColor(frame.Centre(), {0, 1, 0}, "the badge over the cube");
  ExpectColor(frame.At(640, 360 + 80), OnScreen(glm::vec3(0.8f, 0.3f, 0.1f) * 0.2f),
              "the cube below it");
  ExpectColor(frame.At(100, 60), {0, 0, 1}, "the corner badge");  // top row first
  ExpectColor(frame.At(100, 100), {0.1f, 0.2f, 0.3f}, "below the corner badge");
}

TEST_F(RendererTest, AnObjectToTheCamerasRightIsOnTheRightOfThePicture) {
  Camera& camera = AddCamera({5, 1, -3}, {20, 135, 0});
  AddWater(0.0f);
  const Object& eye = camera.Owner();
  struct Case {
    glm::vec3 offset;  // in the camera's right, up and forward
    glm::ivec2 pixel;  // where it should show
  };
  // 60 degrees tall at 16:9: ten units ahead the picture is 11.5 units high, 20.5 wide.
  const Case cases[] = {
      {{3, 0, 10}, {827, 360}},   // right
      {{-3, 0, 10}, {453, 360}},  // left
      {{0, 2, 10}, {640, 235}},   // up: nearer the top row
      {{0, -2, 10}, {640, 485}},
  };
  for (const Case& c : cases) {
    MeshRenderer& cube = AddCube(eye.Position() + eye.Right() * c.offset.x + eye.Up() * c.offset.y +
                                 eye.Forward() * c.offset.z);
    cube.emission = 1.0f;  // shows its colour whatever the light
    Picture frame = Capture();
    ExpectColor(frame.At(c.pixel.x, c.pixel.y), glm::vec3(1), "at the expected place");
    ExpectColor(frame.Centre(), {0.1f, 0.2f, 0.3f}, "and not in the middle");
    rt.Destroy(cube.Owner());
    rt.Frames(1);
  }
}

TEST_F(RendererTest, OneMeshInOneLookIsOneDrawHoweverManyShowIt) {
  AddCamera({0, 0, 0});
  for (int x = -5; x < 5; ++x)
    for (int y = -2; y < 3; ++y) AddCube({x * 1.5f, y * 1.5f, 20});
  for (int i = 0; i < 30; ++i) AddCube({0, 0, -10.0f - i});  // behind the camera
  rt.Frames(1);
  EXPECT_EQ(renderer_->Stats().drawCalls, 1);
  EXPECT_EQ(renderer_->Stats().triangles, 50 * 12) << "the ones behind are culled";

  AddCube({0, 0, 30}, {1, 0, 0, 1});
  AddCube({2, 0, 30}, {1, 0, 0, 1});
  AddCube({4, 0, 30}, {0, 1, 0, 0.5f});  // see-through: blended after the rest
  rt.Frames(1);
  EXPECT_EQ(renderer_->Stats().drawCalls, 3) << "one more for each other look";
  EXPECT_EQ(renderer_->Stats().triangles, 53 * 12);

  Object& blood = rt.CreateObject("Blood");
  blood.SetPosition({0, 0, 10});
  blood.AddComponent<ParticleBurst>()->count = 16;
  rt.Frames(1);
  EXPECT_EQ(renderer_->Stats().drawCalls, 4) << "every particle in one more";
  EXPECT_EQ(renderer_->Stats().triangles, 53 * 12 + 16 * 2);
}

// A coarse stand-in for the cube: one triangle, with the cube's part.
MeshData Triangle() {
  MeshData mesh;
  for (glm::vec3 p : {glm::vec3(-0.5f, -0.5f, 0), glm::vec3(0.5f, -0.5f, 0), glm::vec3(0, 0.5f, 0)})
    mesh.vertices.push_back({p, {0, 0, -1}, glm::u8vec4(255)});
  mesh.indices = {0, 1, 2};
  mesh.parts.push_back({"Body", 0, 3});
  return mesh;
}

TEST_F(RendererTest, BeyondItsFarDistanceAMeshDrawsItsCoarserStandIn) {
  renderer_->Meshes().Add("CubeFar", Triangle());
  AddCamera({0, 0, 0});
  auto add = [&](float z, glm::vec4 color, const char* far) {
    MeshRenderer& cube = AddCube({0, 0, z}, color);
    cube.farMesh = MeshRef(far);
    cube.farDistance = 20;
  };
  for (float z : {5.0f, 10.0f, 30.0f, 40.0f, 50.0f}) add(z, glm::vec4(1), "CubeFar");
  rt.Frames(1);
  EXPECT_EQ(renderer_->Stats().drawCalls, 2) << "the near ones and the far ones";
  EXPECT_EQ(renderer_->Stats().triangles, 2 * 12 + 3 * 1);

  // See-through ones split the same way, in a blended call each.
  for (float z : {8.0f, 35.0f}) add(z, {1, 0, 0, 0.5f}, "CubeFar");
  // A far mesh that does not exist is logged once; the cube draws at every distance.
  for (float z : {6.0f, 45.0f}) add(z, {0, 1, 0, 1}, "NoSuchFarMesh");
  rt.Frames(2);
  EXPECT_EQ(renderer_->Stats().drawCalls, 5);
  EXPECT_EQ(renderer_->Stats().triangles, 2 * 12 + 3 + (12 + 1) + 2 * 12);
  int missing = 0;
  for (const LogLine& line : rt.Log().Recent())
    missing += line.text.find("\"NoSuchFarMesh\"") != std::string::npos;
  EXPECT_EQ(missing, 1);
}

// The test cube is wound as the generators wind closed meshes: counter-clockwise about each
// face's outward normal.
TEST_F(RendererTest, AOneSidedMeshShowsItsOutsideAndNotItsInside) {
  AddCamera({0, 0, 0});
  MeshRenderer& cube = AddCube({0, 0, 5}, {1, 1, 1, 1});
  cube.emission = 1.0f;
  cube.oneSided = true;
  ExpectColor(Capture().Centre(), glm::vec3(1), "seen from outside");
  cube.Owner().SetPosition({0, 0, 0});
  cube.Owner().SetLocalScale(glm::vec3(4));  // the camera inside it
  ExpectColor(Capture().Centre(), {0.1f, 0.2f, 0.3f}, "seen from inside, one-sided");
  cube.oneSided = false;
  ExpectColor(Capture().Centre(), glm::vec3(1), "seen from inside, both sides");
}

TEST_F(RendererTest, AMeshThatIsMissingIsLoggedOnceAndNotDrawn) {
  AddCamera({0, 0, 0});
  AddCube({0, 0, 5}).mesh = MeshRef("NoSuchMesh");
  AddCube({1, 0, 5}).mesh = MeshRef("NoSuchMesh");
  AddCube({2, 0, 5}).part = "Fin";
  AddCube({-2, 0, 5}).part = "Body";
  rt.Frames(3);
  EXPECT_EQ(renderer_->Stats().drawCalls, 1) << "only the cube's own part";
  int mesh = 0, part = 0;
  for (const LogLine& line : rt.Log().Recent()) {
    mesh += line.text.find("\"NoSuchMesh\"") != std::string::npos;
    part += line.text.find("no part \"Fin\"") != std::string::npos;
  }
  EXPECT_EQ(mesh, 1);
  EXPECT_EQ(part, 1);
}

TEST_F(RendererTest, FogPullsFarThingsTowardItsColour) {
  AddCamera({0, 0, 0});
  RenderSettings& water = AddWater(0.03f);
  rt.CreateObject("Sun").AddComponent<Light>();
  // Both 260 pixels off the middle: a tenth of the way ahead and ten times the size.
  AddCube({-3.3f, 0, 8}, {1, 0.9f, 0.2f, 1});
  AddCube({33, 0, 80}, {1, 0.9f, 0.2f, 1}).Owner().SetLocalScale(glm::vec3(10));
  Picture frame = Capture();
  glm::vec3 near = frame.At(640 - 260, 360), far = frame.At(640 + 260, 360);
  float nearGap = glm::distance(near, water.fogColor), farGap = glm::distance(far, water.fogColor);
  EXPECT_GT(nearGap, 0.3f) << "the near cube stands out";
  EXPECT_LT(farGap, 0.5f * nearGap) << "the far one fades into the water";
  EXPECT_GT(farGap, 0.01f) << "but is still there";
}

TEST_F(RendererTest, TheWaterBehindLightensTowardTheSurfaceAndFarThingsFadeIntoIt) {
  Camera& camera = AddCamera({0, 0, 0});
  camera.clearToWater = true;
  RenderSettings& water = AddWater(0.05f);
  water.surfaceColor = {0.5f, 0.8f, 0.9f};
  auto toward = [&](float up) {
    return glm::mix(water.fogColor, water.surfaceColor, std::sqrt(up));
  };
  struct Case {
    float pitch;  // degrees, down positive
    glm::ivec2 pixel;
    float up;  // the ray's upward part there
    const char* what;
  };
  // 60 degrees tall: the top row looks 30 degrees up from a level camera.
  const Case cases[] = {
      {0, {640, 360}, 0.0f, "level: the fog's own colour"},
      {0, {640, 717}, 0.0f, "below the horizon too"},
      {45, {640, 0}, 0.0f, "looking down, the top row too"},
      {0, {640, 0}, std::sin(glm::radians(30.0f - 30.0f / 720)), "the top row looks up"},
      {-90, {640, 360}, 1.0f, "straight up: the surface"},
      // The picture's side is 45.8 degrees off straight up, 1280/720 times as far as its top.
      {-90,
       {0, 360},
       std::cos(std::atan(std::tan(glm::radians(30.0f)) * 1279 / 720)),
       "the side of the view straight up"},
  };
  for (const Case& c : cases) {
    camera.Owner().SetEulerAngles({c.pitch, 0, 0});
    ExpectColor(Capture().At(c.pixel.x, c.pixel.y), toward(c.up), c.what);
  }
  EXPECT_EQ(renderer_->Stats().drawCalls, 1) << "one draw for the water";
  camera.Owner().SetEulerAngles({45, 0, 0});
  Capture();
  EXPECT_EQ(renderer_->Stats().drawCalls, 0) << "looking down, the clear alone paints it";

  // Far enough that the fog all but swallows it, high above the horizon.
  camera.Owner().SetEulerAngles({-20, 0, 0});
  AddCube({0, 40, 110}, {1, 0, 0, 1}).Owner().SetLocalScale(glm::vec3(8));
  Picture frame = Capture();
  glm::vec3 cube = frame.Centre(), beside = frame.At(640 + 60, 360);
  EXPECT_GT(glm::distance(cube, water.fogColor), 0.2f) << "not faded into the horizon's colour";
  EXPECT_LT(glm::distance(cube, beside), 0.05f) << "but into the water around it";
}

TEST_F(RendererTest, ACameraWithATargetImageDrawsIntoATextureThatGoesWithIt) {
  AddCamera({0, 0, 0});
  RawImage& map = *rt.CreateObject("Map").AddComponent<RawImage>();
  Camera& above = AddCamera({0, 50, 0}, {90, 0, 0});
  above.targetImage = &map;
  above.targetWidth = 64;
  above.targetHeight = 32;
  above.depth = -1;
  AddCube({0, 0, 5});
  rt.Frames(1);
  ASSERT_GT(map.textureId, 0);
  const Texture* texture = renderer_->Textures().Made(map.textureId);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->size, glm::ivec2(64, 32));
  EXPECT_EQ(renderer_->Stats().cameras, 2);
  EXPECT_EQ(renderer_->Stats().drawCalls, 2) << "the cube, once for each camera";
  ExpectColor(Capture().At(5, 5), {0.1f, 0.2f, 0.3f}, "the screen is drawn by the other camera");

  above.targetWidth = 128;
  rt.Frames(1);
  int resized = map.textureId;
  EXPECT_EQ(renderer_->Textures().Made(resized)->size, glm::ivec2(128, 32));

  rt.Destroy(above.Owner());
  rt.Frames(2);
  EXPECT_EQ(map.textureId, 0) << "the image shows its own picture again";
  EXPECT_EQ(renderer_->Textures().Made(resized), nullptr);
}

TEST_F(RendererTest, OnlyCamerasWhosePictureIsSeenAreDrawn) {
  Camera& follow = AddCamera({0, 0, 0});
  Camera& victory = AddCamera({0, 0, -5});
  victory.depth = 2;
  victory.clearColor = {0.4f, 0.1f, 0.1f, 1.0f};
  RawImage& map = *rt.CreateObject("Map").AddComponent<RawImage>();
  Camera& above = AddCamera({0, 50, 0}, {90, 0, 0});
  above.targetImage = &map;
  AddCube({0, 0, 5});
  rt.Frames(1);
  EXPECT_EQ(renderer_->Stats().cameras, 2) << "the map, and the screen camera on top";
  ExpectColor(Capture().At(5, 5), {0.4f, 0.1f, 0.1f}, "the one drawn last clears the screen");

  // One that keeps what lies under it draws over the camera before it; an image switched
  // off needs no picture.
  victory.clear = false;
  map.Owner().SetActive(false);
  rt.Frames(1);
  EXPECT_EQ(renderer_->Stats().cameras, 2);
  ExpectColor(Capture().At(5, 5), follow.clearColor, "the follow camera shows under it");
}

TEST_F(RendererTest, AMergedGroupIsOneDrawCulledByTheBoundsOfAllItsPieces) {
  // Forty cubes along a line from x -100 to 95, merged into one mesh at the origin.
  auto merged = std::make_shared<MeshData>();
  MeshData cube = Cube();
  for (int i = 0; i < 40; ++i) {
    glm::mat4 at = glm::translate(glm::mat4(1.0f), glm::vec3(-100.0f + 5.0f * i, 0, 0));
    AppendMesh(*merged, cube, nullptr, at, glm::vec4(1));
  }
  Object& group = rt.CreateObject("Scenery");
  group.AddComponent<MeshRenderer>()->SetMeshData(merged);
  Camera& camera = AddCamera({90, 0, -20});
  rt.Frames(1);
  EXPECT_EQ(renderer_->Stats().drawCalls, 1);
  EXPECT_EQ(renderer_->Stats().triangles, 40 * 12);
  // Looking away from every piece: the whole group's sphere is behind.
  camera.Owner().SetEulerAngles({0, 180, 0});
  camera.Owner().SetPosition({0, 0, -200});
  rt.Frames(1);
  EXPECT_EQ(renderer_->Stats().drawCalls, 0);
  // Only the far end in view: drawn still, the bounds hold every piece.
  camera.Owner().SetPosition({95, 0, -3});
  camera.Owner().SetEulerAngles({0, 0, 0});
  rt.Frames(1);
  EXPECT_EQ(renderer_->Stats().drawCalls, 1);
  EXPECT_GT(glm::distance(Capture().Centre(), glm::vec3(0.1f, 0.2f, 0.3f)), 0.05f)
      << "the piece at the far end shows where it was put";
}

TEST_F(RendererTest, ACameraDrawsOnlyTheLayersItsMaskHolds) {
  Camera& follow = AddCamera({0, 0, 0});
  AddCube({0, 0, 5});
  AddCube({1, 0, 6}, {1, 0.8f, 0, 1}).layer = 1;  // a map marker
  follow.cullingMask = ~(1 << 1);
  rt.Frames(1);
  EXPECT_EQ(renderer_->Stats().triangles, 12) << "the marker is the map's alone";
  follow.cullingMask = -1;
  rt.Frames(1);
  EXPECT_EQ(renderer_->Stats().triangles, 24);
}

TEST_F(RendererTest, ASceneLoadReadsWhatItsSwitchedOffObjectsWillDraw) {
  rt.Assets().Add(AssetKind::Picture, "NoPanel", rt.TempPath() + "/missing.png");
  rt.Assets().Add(AssetKind::Mesh, "NoBlood", rt.TempPath() + "/missing.dmesh");
  ASSERT_TRUE(rt.LoadSceneFromJson("Later", R"({"objects": [
    {"name": "Dialog", "active": false, "children": [
      {"name": "Panel", "components": [{"type": "Image", "picture": "NoPanel"}]},
      {"name": "Blood", "components": [{"type": "MeshRenderer", "mesh": "NoBlood"}]}]}]})"));
  // Their files are missing, so the reads fail, and say so: before any frame is drawn.
  auto said = [&](const char* name) {
    for (const LogLine& line : rt.Log().Recent())
      if (line.text.find(name) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(said("NoPanel"));
  EXPECT_TRUE(said("NoBlood"));
}

}  // namespace
}  // namespace didud
