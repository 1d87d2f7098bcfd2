// A camera's draw list: solid meshes near to far (so what they hide is never shaded) and
// see-through ones far to near after them (so each blends over what lies behind it), with
// the far stand-ins in batches of their own.

#include <vector>

#include <gtest/gtest.h>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "draw_list.h"
#include "engine/render/mesh_cache.h"
#include "frustum.h"

namespace didud {
namespace {

struct Scene {
  GpuMesh rock, fish, fishFar;
  std::vector<MeshInstance> instances;

  MeshInstance& Add(const GpuMesh& mesh, float z, float alpha = 1.0f) {
    MeshInstance& instance = instances.emplace_back();
    instance.mesh = &mesh;
    instance.part = &mesh.whole;
    instance.color.a = alpha;
    instance.centre = {0, 0, z};
    instance.radius = 1;
    instance.model[3] = glm::vec4(instance.centre, 1);
    return instance;
  }
};

// The eye at the origin looking down the line of instances.
DrawList Build(std::vector<MeshInstance>& instances) {
  glm::mat4 view = glm::lookAt(glm::vec3(0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
  glm::mat4 projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 500.0f);
  GroupForInstancing(instances);
  DrawList list;
  list.Build(instances, Frustum(projection * view), glm::vec3(0));
  return list;
}

std::vector<float> Depths(const DrawList& list, const DrawBatch& batch) {
  std::vector<float> depths;
  for (size_t i = 0; i < batch.instanceCount; ++i)
    depths.push_back(list.Models()[batch.firstInstance + i][3].z);
  return depths;
}

TEST(DrawListTest, SolidNearToFarThenSeeThroughFarToNear) {
  Scene scene;
  for (float z : {40.0f, 10.0f, 25.0f}) scene.Add(scene.rock, z);
  for (float z : {8.0f, 60.0f, 30.0f, 5.0f}) {
    MeshInstance& fish = scene.Add(scene.fish, z);
    fish.farMesh = &scene.fishFar;
    fish.farPart = &scene.fishFar.whole;
    fish.farDistance = 20;
  }
  for (float z : {12.0f, 50.0f, 35.0f}) scene.Add(scene.rock, z, 0.5f);
  scene.Add(scene.rock, -20);  // behind the eye

  DrawList list = Build(scene.instances);
  const std::vector<DrawBatch>& batches = list.Batches();
  ASSERT_EQ(batches.size(), 4u);
  EXPECT_EQ(batches[0].mesh, &scene.fish) << "the nearest solid batch first";
  EXPECT_EQ(Depths(list, batches[0]), (std::vector<float>{5, 8}));
  EXPECT_EQ(batches[1].mesh, &scene.rock);
  EXPECT_EQ(Depths(list, batches[1]), (std::vector<float>{10, 25, 40})) << "and near first in it";
  EXPECT_EQ(batches[2].mesh, &scene.fishFar);
  EXPECT_EQ(Depths(list, batches[2]), (std::vector<float>{30, 60}));
  EXPECT_TRUE(batches[3].blended);
  EXPECT_EQ(Depths(list, batches[3]), (std::vector<float>{50, 35, 12})) << "see-through far first";
}

}  // namespace
}  // namespace didud
