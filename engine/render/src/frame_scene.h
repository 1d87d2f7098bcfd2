#pragma once
// What the world pass draws this frame, read from the scene in one walk: the cameras, the
// light, the water's look, every mesh and every live particle.

#include <set>
#include <string>
#include <vector>

#include "draw_list.h"
#include "particles.h"

namespace didud {

class Camera;
class Light;
class MeshCache;
class RenderSettings;
class Runtime;

/// Pointers last for the frame they were gathered in.
struct FrameScene {
  std::vector<Camera*> cameras;              ///< active and enabled, in order of depth
  const Light* light = nullptr;              ///< the first active one; null: only ambient light
  const RenderSettings* settings = nullptr;  ///< the first active one; null: the defaults
  std::vector<MeshInstance> meshes;          ///< grouped for instancing
  std::vector<ParticleInstance> particles;
};

class FrameSceneReader {
 public:
  explicit FrameSceneReader(MeshCache& meshes) : meshes_(meshes) {}
  /// Refills `scene` from the runtime's objects as they stand.
  void Read(Runtime& runtime, FrameScene& scene);

 private:
  MeshCache& meshes_;
  std::set<std::string> missingParts_;  // "mesh/part", logged once each
};

}  // namespace didud
