// The scenery helpers: a floating element's swings, and a group of pieces merged into one
// mesh in scene coordinates with their colours baked in.

#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/asset_catalogue.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/render/mesh_data.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/headless_runtime.h"
#include "game/creatures/float_script.h"
#include "game/creatures/mesh_combine_script.h"

namespace didud {
namespace {

// Scenes name their components by type string, so both scripts have to be registered before a
// scene that uses them is loaded. The runtimes in this file are handed this function when they are
// built.
void RegisterTypes(TypeRegistry& r) {
  r.Register<FloatScript>();
  r.Register<MeshCombineScript>();
}

TEST(FloatScriptTest, EachSwingGoesUpToFourteenAboveItsStartAndBack) {
  HeadlessRuntime rt({.registerTypes = RegisterTypes});
  ASSERT_TRUE(rt.LoadSceneFromJson("Menu", R"({"objects": [
    {"name": "Badge", "position": [30, 500, 0], "components": [{"type": "FloatScript"}]}]})"));
  Object& badge = *rt.Find("Badge");
  float low = 1e9f, high = -1e9f;
  int returns = 0;
  float last = 500;
  // 2400 frames, or 40 s at 60 frames a second, sampled one by one so that no peak or landing
  // between two checks is missed.
  for (int frame = 0; frame < 60 * 40; ++frame) {
    rt.Frames(1);
    float y = badge.LocalPosition().y;
    low = std::min(low, y);
    high = std::max(high, y);
    // Counts landings, not frames at rest: y must be exactly 500 now and must have been elsewhere
    // one frame before. As `last` begins at 500, the start itself is not counted. The exact
    // comparison needs each swing to end on the start height itself, not merely near it.
    returns += y == 500 && last != 500;
    last = y;
    EXPECT_EQ(badge.LocalPosition().x, 30);
  }
  EXPECT_GE(low, 500);
  EXPECT_LE(high, 514);
  EXPECT_GT(high, 505) << "some swing goes well up";
  // About 2 s each way at a height of 500 with speed 250: some ten swings in 40 s.
  EXPECT_GE(returns, 8);
  EXPECT_LE(returns, 11);
}

// Two cubes 1 across in one file: the part "A" centred on the origin, "B" 10 up.
MeshData TwoCubes() {
  MeshData mesh;
  for (float y : {0.0f, 10.0f}) {
    auto first = static_cast<uint32_t>(mesh.vertices.size());
    // The bits of i pick the corner: bit 0 the side in x, bit 1 in y, bit 2 in z. Corner 5 of the
    // upper cube is (0.5, 9.5, 0.5), and corner 0 is the lowest on all three axes.
    for (int i = 0; i < 8; ++i)
      mesh.vertices.push_back(
          {{i & 1 ? 0.5f : -0.5f, y + (i & 2 ? 0.5f : -0.5f), i & 4 ? 0.5f : -0.5f},
           {0, 1, 0},
           glm::u8vec4(200, 100, 50, 255)});
    const uint32_t faces[] = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                              2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    // The face table numbers corners within one cube, so the second cube's indices are shifted by
    // the 8 vertices before it: its corner 3 is vertex 11.
    for (uint32_t f : faces) mesh.indices.push_back(first + f);
  }
  // Each part is a name, its first index and its index count. A cube has 12 triangles, so 36
  // indices, and B starts where A ends.
  mesh.parts = {{"A", 0, 36}, {"B", 36, 36}};
  return mesh;
}

// A runtime with the two-cube mesh in its catalogue and a scene made of `objects`, which is the
// inside of the JSON array without its brackets. The mesh is written and added before the scene
// loads, because the scene refers to it by name. GoogleTest's ASSERT macros cannot be used in a
// constructor, so a failed step here is reported but does not stop the test.
struct Group {
  HeadlessRuntime rt{{.registerTypes = RegisterTypes}};
  explicit Group(const std::string& objects) {
    std::string file = rt.TempPath() + "/Cubes.dmesh", error;
    EXPECT_TRUE(WriteMeshFile(file, TwoCubes(), error)) << error;
    rt.Assets().Add(AssetKind::Mesh, "Cubes", file);
    EXPECT_TRUE(rt.LoadSceneFromJson("Reef", R"({"objects": [)" + objects + "]}"));
  }
  int LinesMentioning(const std::string& text) {
    int count = 0;
    // Counts lines, not occurrences: a line holding the text twice still adds one.
    for (const LogLine& line : rt.Log().Recent())
      count += line.text.find(text) != std::string::npos;
    return count;
  }
};

TEST(MeshCombineTest, PiecesMergeInSceneCoordinatesWithTheirColoursAndGoDark) {
  Group group(R"(
    {"name": "Scenery", "components": [{"type": "MeshRenderer", "caustics": true},
                                       {"type": "MeshCombineScript"}], "children": [
      {"name": "Rock", "position": [20, 0, 0], "scale": [2, 2, 2], "components": [
        {"type": "MeshRenderer", "mesh": "Cubes", "part": "A", "color": [0.5, 1, 1, 1]}]},
      {"name": "Shelf", "position": [0, 0, 40], "rotation": [0, 90, 0], "children": [
        {"name": "Weed", "position": [0, -10, 3], "components": [
          {"type": "MeshRenderer", "mesh": "Cubes", "part": "B"}]}]},
      {"name": "Hidden", "active": false, "components": [
        {"type": "MeshRenderer", "mesh": "Cubes"}]}]})");
  group.rt.Frames(1);
  Object& scenery = *group.rt.Find("Scenery");
  auto& own = *scenery.GetComponent<MeshRenderer>();
  ASSERT_NE(own.GetMeshData(), nullptr);
  const MeshData& merged = *own.GetMeshData();
  ASSERT_EQ(merged.parts.size(), 1u) << "one part: one draw";
  EXPECT_EQ(merged.indices.size(), 72u) << "two cubes; the switched-off piece stays out";
  // Each piece brings only the 8 vertices its part uses. Copying the file's whole vertex list for
  // each piece would give 32.
  EXPECT_EQ(merged.vertices.size(), 16u);
  EXPECT_TRUE(own.caustics);
  // The pieces' colours are already in the vertices, so the group's own colour has to stay white
  // or it would tint them a second time.
  EXPECT_EQ(own.color, glm::vec4(1));

  // The rock: twice as large, at x 20, its red halved. The weed's cube, 10 up in its mesh,
  // sits 10 down in its object, so at its object's place: 3 along the shelf's turned axes.
  glm::vec3 rockLow(1e9f), weedLow(1e9f);
  // The merged vertices follow the order of the pieces in the scene, the rock's 8 first and then
  // the weed's. Taking the minimum on each axis finds the low corner whichever vertex a rotation
  // has moved there.
  for (size_t i = 0; i < 8; ++i) rockLow = glm::min(rockLow, merged.vertices[i].position);
  for (size_t i = 8; i < 16; ++i) weedLow = glm::min(weedLow, merged.vertices[i].position);
  // The corner at -0.5 doubles to -1, and the rock's x of 20 makes that 19.
  EXPECT_NEAR(glm::distance(rockLow, glm::vec3(19, -1, -1)), 0, 1e-4f);
  // The quarter turn about y carries the weed's z of 3 onto x, so the cube's centre is (3, 0, 40)
  // and its low corner half a unit less on each axis.
  EXPECT_NEAR(glm::distance(weedLow, glm::vec3(2.5f, -0.5f, 39.5f)), 0, 1e-4f);
  // Red is 200 times 0.5; green and blue are multiplied by 1.
  EXPECT_EQ(merged.vertices[0].color, glm::u8vec4(100, 100, 50, 255));
  EXPECT_EQ(merged.vertices[8].color, glm::u8vec4(200, 100, 50, 255));

  EXPECT_TRUE(scenery.ActiveSelf());
  EXPECT_FALSE(group.rt.Find("Rock"));
  EXPECT_FALSE(group.rt.Find("Weed"));
  EXPECT_TRUE(group.rt.Find("Shelf")) << "an object without a mesh is left as it is";
}

TEST(MeshCombineTest, AGroupWithNothingToMergeOrNothingToDrawItLogsAndChangesNothing) {
  Group group(R"(
    {"name": "Bare", "components": [{"type": "MeshRenderer"}, {"type": "MeshCombineScript"}],
     "children": [{"name": "Pebble"}]},
    {"name": "Unseen", "components": [{"type": "MeshCombineScript"}], "children": [
      {"name": "Rock", "components": [{"type": "MeshRenderer", "mesh": "Cubes"}]}]})");
  // Three frames rather than one, so that a message repeated every frame would push the counts
  // below past 1.
  group.rt.Frames(3);
  EXPECT_EQ(group.LinesMentioning("Bare: MeshCombineScript: no meshes"), 1);
  EXPECT_EQ(group.rt.Find("Bare")->GetComponent<MeshRenderer>()->GetMeshData(), nullptr);
  EXPECT_EQ(group.LinesMentioning("Unseen: MeshCombineScript: the group has no MeshRenderer"), 1);
  EXPECT_TRUE(group.rt.Find("Rock")) << "left to draw itself";
}

}  // namespace
}  // namespace didud
