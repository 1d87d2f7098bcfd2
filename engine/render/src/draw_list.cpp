#include "draw_list.h"

#include <algorithm>
#include <tuple>

#include <glm/geometric.hpp>

#include "frustum.h"

namespace didud {
namespace {

auto Key(const MeshInstance& i) {
  return std::make_tuple(i.mesh, i.part, i.farPart, i.farDistance, i.color.r, i.color.g, i.color.b,
                         i.color.a, i.emission, i.caustics, i.oneSided);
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
    const MeshInstance& look = *visible_.front().second;
    const bool blended = look.color.a < 1.0f;
    // See-through ones far to near, so each blends over what lies behind it; solid ones
    // near to far, so the depth test spares llvmpipe shading the pixels they hide. Ties go
    // by hierarchy order (the instances' own), so frames draw alike without a stable sort's
    // buffer.
    if (blended)
      std::stable_sort(visible_.begin(), visible_.end(),
                       [](const auto& a, const auto& b) { return a.first > b.first; });
    else
      std::sort(visible_.begin(), visible_.end());
    // The far ones in a batch of their own; their order among themselves is kept.
    auto near = visible_.begin();
    if (look.farPart)
      near = std::stable_partition(visible_.begin(), visible_.end(),
                                   [&](const auto& v) { return v.first > look.farDistance; });
    auto addBatch = [&](auto from, auto to, const GpuMesh* mesh, const GpuPart* part) {
      if (from == to) return;
      DrawBatch batch;
      batch.look = &look;
      batch.mesh = mesh;
      batch.part = part;
      batch.blended = blended;
      batch.firstInstance = models_.size();
      batch.instanceCount = static_cast<size_t>(to - from);
      for (auto v = from; v != to; ++v) {
        models_.push_back(v->second->model);
        batch.nearest = std::min(batch.nearest, v->first);
        batch.farthest = std::max(batch.farthest, v->first);
      }
      batches_.push_back(batch);
    };
    addBatch(visible_.begin(), near, look.farMesh, look.farPart);
    addBatch(near, visible_.end(), look.mesh, look.part);
  }
  auto blended = std::stable_partition(batches_.begin(), batches_.end(),
                                       [](const DrawBatch& b) { return !b.blended; });
  std::sort(batches_.begin(), blended, [](const DrawBatch& a, const DrawBatch& b) {
    return std::tie(a.nearest, a.firstInstance) < std::tie(b.nearest, b.firstInstance);
  });
  std::stable_sort(blended, batches_.end(),
                   [](const DrawBatch& a, const DrawBatch& b) { return a.farthest > b.farthest; });
}

}  // namespace didud
