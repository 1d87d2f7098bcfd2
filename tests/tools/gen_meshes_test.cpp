// The meshes the build generates: every catalogue mesh reads back with the parts the scenes
// build on, lit the right way out, at the size the game plays it.

#include <algorithm>
#include <cmath>
#include <map>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/render/mesh_data.h"
#include "tools/generator_run.h"

namespace didud {
namespace {

const std::vector<std::string> kSharkParts = {"body", "jaw", "tail", "fin"};

std::vector<std::string> ExpectedParts(const std::string& mesh) {
  if (mesh.starts_with("Shark_")) return kSharkParts;
  if (mesh == "Barrel") return {"body", "lid", "band"};
  if (mesh == "Cage") return {"frame", "door"};
  if (mesh == "Chest") return {"base", "lid"};
  return {"body"};
}

struct Bounds {
  glm::vec3 low{1e9f}, high{-1e9f};
  glm::vec3 Size() const { return high - low; }
};

Bounds PartBounds(const MeshData& mesh, const MeshPart& part) {
  Bounds b;
  for (uint32_t i = part.firstIndex; i < part.firstIndex + part.indexCount; ++i) {
    b.low = glm::min(b.low, mesh.vertices[mesh.indices[i]].position);
    b.high = glm::max(b.high, mesh.vertices[mesh.indices[i]].position);
  }
  return b;
}

// Where the level's object tree puts each shark part's pivot, in the shark's space.
const std::map<std::string, glm::vec3> kSharkPivots = {
    {"body", {0, 0, 0}}, {"jaw", {0, -0.8f, 5}}, {"tail", {0, 0, -4}}, {"fin", {0, 0, -8}}};

Bounds Placed(const MeshData& mesh, const MeshPart& part) {
  Bounds b = PartBounds(mesh, part);
  auto pivot = kSharkPivots.find(part.name);
  if (pivot != kSharkPivots.end()) {
    b.low += pivot->second;
    b.high += pivot->second;
  }
  return b;
}

// The whole model with its parts at their pivots; other models' parts sit at the origin.
Bounds MeshBounds(const MeshData& mesh) {
  Bounds b;
  for (const MeshPart& part : mesh.parts) {
    const Bounds placed = Placed(mesh, part);
    b.low = glm::min(b.low, placed.low);
    b.high = glm::max(b.high, placed.high);
  }
  return b;
}

MeshData Load(const AssetCatalogue& assets, const std::string& name) {
  MeshData mesh;
  std::string error;
  EXPECT_TRUE(ReadMeshFile(test::GeneratedFile(assets, AssetKind::Mesh, name), mesh, error))
      << error;
  return mesh;
}

TEST(GeneratedMeshesTest, EveryCatalogueMeshHasItsPartsFacingOutward) {
  HeadlessRuntime rt;
  const std::vector<std::string> names = rt.Assets().Names(AssetKind::Mesh);
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    const MeshData mesh = Load(rt.Assets(), name);
    std::vector<std::string> parts;
    for (const MeshPart& part : mesh.parts) parts.push_back(part.name);
    EXPECT_EQ(parts, ExpectedParts(name)) << name;
    for (const MeshVertex& v : mesh.vertices)
      ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f) << name;

    for (const MeshPart& part : mesh.parts) {
      ASSERT_GT(part.indexCount, 0u) << name << "." << part.name;
      // The light follows the normals, the culling the winding: they must agree.
      size_t against = 0;
      double volume = 0;
      for (uint32_t i = part.firstIndex; i < part.firstIndex + part.indexCount; i += 3) {
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0) ++against;
        volume += glm::dot(a.position, glm::cross(b.position, c.position)) / 6;
      }
      EXPECT_LE(against, part.indexCount / 3 / 100) << name << "." << part.name;
      // Closed pieces wound outward enclose a positive volume; one turned inside out
      // takes its volume away. The seabed is an open sheet, lit from above.
      if (!name.starts_with("Seabed")) {
        EXPECT_GT(volume, 0) << name << "." << part.name;
      } else {
        for (const MeshVertex& v : mesh.vertices) ASSERT_GT(v.normal.y, 0.5f) << name;
      }
    }
  }
}

TEST(GeneratedMeshesTest, MeshesHaveTheSizeAndDetailTheGamePlaysThemAt) {
  struct Case {
    const char* name;
    glm::vec3 minSize, maxSize;
    size_t minTriangles, maxTriangles;
  };
  const Case cases[] = {
      {"Shark_White", {2, 3.5f, 15}, {7, 5, 18}, 1000, 3500},
      {"Shark_HammerHead", {4, 3.5f, 15}, {7, 5, 18}, 1000, 3500},
      {"Fish_Yellow", {0.5f, 1, 2.6f}, {1.5f, 2, 3.4f}, 150, 250},
      {"Coin", {2.8f, 2.8f, 0.1f}, {3.2f, 3.2f, 0.5f}, 40, 160},
      {"Barrel", {2.6f, 3.5f, 2.6f}, {3.2f, 4.5f, 3.2f}, 100, 2000},
      {"Cage", {11, 9, 11}, {13, 12, 13}, 200, 5000},
      {"Net", {28, 28, 0.5f}, {32, 33, 4}, 200, 6000},
      {"Diver", {2, 6.5f, 1}, {4, 7.5f, 4}, 200, 4000},
      {"Crocodile", {3, 1.5f, 19}, {7, 4, 21}, 500, 5000},
      {"Whale", {10, 7, 38}, {25, 12, 42}, 500, 6000},
      {"Seabed", {1000, 2, 1000}, {1000, 20, 1000}, 20000, 40000},
      {"SeabedApron", {6000, 2, 6000}, {6000, 30, 6000}, 5000, 10000},
      {"Padlock", {1.8f, 2.3f, 0.7f}, {2.3f, 2.7f, 1.0f}, 200, 2000},
      {"MapMarker", {1.9f, 0.1f, 2}, {2, 0.2f, 2}, 30, 60},
      {"Rock", {5, 3, 4.5f}, {7, 5.5f, 7}, 100, 2000},
      {"Weed", {1, 7.5f, 1}, {6, 8.5f, 6}, 100, 2000},
      {"Cube", {1, 1, 1}, {1, 1, 1}, 12, 12},
      {"Sphere", {1, 1, 1}, {1, 1, 1}, 100, 2000},
  };
  HeadlessRuntime rt;
  for (const Case& c : cases) {
    const MeshData mesh = Load(rt.Assets(), c.name);
    const glm::vec3 size = MeshBounds(mesh).Size();
    for (int axis = 0; axis < 3; ++axis)
      EXPECT_TRUE(size[axis] >= c.minSize[axis] - 1e-4f && size[axis] <= c.maxSize[axis] + 1e-4f)
          << c.name << " axis " << axis << ": " << size[axis];
    const size_t triangles = mesh.indices.size() / 3;
    EXPECT_TRUE(triangles >= c.minTriangles && triangles <= c.maxTriangles)
        << c.name << ": " << triangles << " triangles";
  }
  const Bounds seabed = MeshBounds(Load(rt.Assets(), "Seabed"));
  EXPECT_TRUE(seabed.low.y >= -10 && seabed.high.y <= 10);
  EXPECT_NEAR(seabed.low.x + seabed.high.x, 0, 1e-3);  // centred
}

// Where the seabed ends the sand beyond it goes on from the same points: a step, a gap or a
// change of colour along the rim would show the edge of the world.
TEST(GeneratedMeshesTest, TheSandBeyondTheSeabedGoesOnFromItsRimUnbroken) {
  HeadlessRuntime rt;
  const MeshData seabed = Load(rt.Assets(), "Seabed"), apron = Load(rt.Assets(), "SeabedApron");
  std::vector<bool> drawn(apron.vertices.size(), false);
  for (uint32_t index : apron.indices) drawn[index] = true;
  int rim = 0;
  for (const MeshVertex& edge : seabed.vertices) {
    if (std::max(std::abs(edge.position.x), std::abs(edge.position.z)) < 499.9f) continue;
    ++rim;
    bool met = false;
    for (size_t i = 0; i < apron.vertices.size() && !met; ++i)
      met = drawn[i] && glm::distance(apron.vertices[i].position, edge.position) < 1e-3f &&
            apron.vertices[i].color == edge.color;
    EXPECT_TRUE(met) << "nothing of the sand beyond meets the rim at (" << edge.position.x << ", "
                     << edge.position.y << ", " << edge.position.z << ")";
  }
  EXPECT_EQ(rim, 4 * 120);
}

TEST(GeneratedMeshesTest, SharkPartsMeetAtTheirJoints) {
  HeadlessRuntime rt;
  for (const char* name : {"Shark_White", "Shark_Bronze", "Shark_Blue", "Shark_Leaopard",
                           "Shark_Tiger", "Shark_HammerHead", "Shark_Unicorn"}) {
    const MeshData mesh = Load(rt.Assets(), name);
    std::map<std::string, Bounds> placed;
    for (const MeshPart& part : mesh.parts) placed[part.name] = Placed(mesh, part);
    ASSERT_EQ(placed.size(), 4u) << name;
    // Each piece reaches into the one ahead of it, so a bend opens no gap.
    EXPECT_GT(placed["tail"].high.z, placed["body"].low.z) << name;
    EXPECT_GT(placed["fin"].high.z, placed["tail"].low.z) << name;
    // The jaw hangs under the head from its hinge and reaches forward.
    EXPECT_NEAR(PartBounds(mesh, *mesh.FindPart("jaw")).low.z, 0, 0.5f) << name;
    EXPECT_GT(placed["jaw"].high.z, 6.5f) << name;
    EXPECT_LT(placed["jaw"].high.y, placed["body"].high.y) << name;
    // Head toward +z: the body's far end is the snout, the fin the back end.
    EXPECT_GT(placed["body"].high.z, 6) << name;
    EXPECT_LT(placed["fin"].low.z, -8.5f) << name;
  }
}

TEST(GeneratedMeshesTest, TheGeneratorWritesTheSameBytesEveryRun) {
  test::ExpectReproducible(DIDUD_GEN_MESHES, AssetKind::Mesh);
}

}  // namespace
}  // namespace didud
