#include "draw_list.h"

#include <algorithm>
#include <tuple>

#include <glm/geometric.hpp>

#include "frustum.h"

namespace didud {
namespace {

auto Key(const MeshInstance& i) {
  return std::make_tuple(i.mesh, i.part, i.color.r, i.color.g, i.color.b, i.color.a, i.emission,
                         i.caustics);
}

bool SameLook(const MeshInstance& a, const MeshInstance& b) {
  return Key(a) == Key(b);
}

}  // namespace

void GroupForInstancing(std::vector<MeshInstance>& instances) {
  // Stable, so a group's instances keep hierarchy order and frames draw alike.
  std::stable_sort(instances.begin(), instances.end(),
                   [](const MeshInstance& a, const MeshInstance& b) { return Key(a) < Key(b); });
}

void DrawList::Build(const std::vector<MeshInstance>& instances, const Frustum& frustum,
                     glm::vec3 eye, int cullingMask) {
  models_.clear();
  batches_.clear();
  for (size_t begin = 0; begin < instances.size();) {
    size_t end = begin + 1;
    while (end < instances.size() && SameLook(instances[begin], instances[end])) ++end;
    visible_.clear();
    for (size_t i = begin; i < end; ++i) {
      const MeshInstance& instance = instances[i];
      bool onLayer = (static_cast<unsigned>(cullingMask) >> (instance.layer & 31)) & 1u;
      if (onLayer && frustum.Overlaps(instance.centre, instance.radius))
        visible_.emplace_back(glm::distance(eye, instance.centre), &instance);
    }
    begin = end;
    if (visible_.empty()) continue;
    DrawBatch batch;
    batch.look = visible_.front().second;
    batch.blended = batch.look->color.a < 1.0f;
    if (batch.blended)
      std::stable_sort(visible_.begin(), visible_.end(),
                       [](const auto& a, const auto& b) { return a.first > b.first; });
    batch.firstInstance = models_.size();
    batch.instanceCount = visible_.size();
    for (const auto& [distance, instance] : visible_) {
      models_.push_back(instance->model);
      batch.farthest = std::max(batch.farthest, distance);
    }
    batches_.push_back(batch);
  }
  std::stable_partition(batches_.begin(), batches_.end(),
                        [](const DrawBatch& b) { return !b.blended; });
  auto blended =
      std::find_if(batches_.begin(), batches_.end(), [](const DrawBatch& b) { return b.blended; });
  std::stable_sort(blended, batches_.end(),
                   [](const DrawBatch& a, const DrawBatch& b) { return a.farthest > b.farthest; });
}

}  // namespace didud
