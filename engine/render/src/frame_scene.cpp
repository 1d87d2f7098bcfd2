/*
 * Walks the world once and gathers what drawing a frame needs: cameras, mesh instances, particles,
 * and the first active light and settings found. Read empties the scene first, then sends each
 * usable mesh renderer through `add`, which leaves out those whose mesh or part cannot be found.
 * After the walk it sorts the cameras by depth and groups the meshes, as DrawList::Build expects.
 * The scene holds plain pointers to components, so it is good only while they live.
 */
#include "frame_scene.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_cache.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/render/render_settings.h"

namespace didud {

void FrameSceneReader::Read(Runtime& runtime, FrameScene& scene) {
  scene.cameras.clear();
  scene.light = nullptr;
  scene.settings = nullptr;
  scene.meshes.clear();
  scene.particles.clear();
  double now = runtime.Time().Now();
  // The part, or null (logged once) when the mesh lacks it.
  auto partOf = [&](const Object& object, const GpuMesh& mesh, const std::string& meshName,
                    const std::string& partName, const char* field) -> const GpuPart* {
    const GpuPart* part = mesh.Part(partName);
    // Keyed by mesh and part, not by object: ten renderers naming the same missing part give one
    // message, with the first one's path.
    if (!part && missingParts_.insert(meshName + "/" + partName).second)
      runtime.Log().Error("{}: MeshRenderer: {} \"{}\" has no part \"{}\": it is not drawn",
                          object.Path(), field, meshName, partName);
    return part;
  };
  auto add = [&](Object& object, MeshRenderer& renderer) {
    const std::shared_ptr<const MeshData>& made = renderer.GetMeshData();
    // Mesh data set on the renderer wins over its named mesh, and is drawn whole, with no part
    // looked up.
    const GpuMesh* mesh = made ? &meshes_.Find(made) : meshes_.Find(renderer.mesh.name);
    if (!mesh) return;
    const GpuPart* part =
        made ? &mesh->whole : partOf(object, *mesh, renderer.mesh.name, renderer.part, "mesh");
    if (!part) return;
    MeshInstance& instance = scene.meshes.emplace_back();
    instance.mesh = mesh;
    instance.part = part;
    if (renderer.farMesh && renderer.farDistance > 0) {
      // Without its far mesh (logged) the renderer draws its own at every distance.
      const GpuMesh* far = meshes_.Find(renderer.farMesh.name);
      const GpuPart* farPart =
          far ? partOf(object, *far, renderer.farMesh.name, renderer.part, "farMesh") : nullptr;
      // Far mesh and far part are set together, because DrawList tests only the part before it
      // uses both.
      if (farPart) {
        instance.farMesh = far;
        instance.farPart = farPart;
        instance.farDistance = renderer.farDistance;
      }
    }
    instance.color = renderer.color;
    instance.emission = renderer.emission;
    instance.caustics = renderer.caustics;
    instance.layer = renderer.layer;
    instance.oneSided = renderer.oneSided;
    instance.model = object.LocalToWorld();
    instance.centre = glm::vec3(instance.model * glm::vec4(part->centre, 1.0f));
    // The columns' lengths are the scales along the three axes. The largest keeps the sphere
    // around the part when they differ: scales of 1, 2 and 3 turn a radius of 0.5 into 1.5.
    float scale = std::max({glm::length(glm::vec3(instance.model[0])),
                            glm::length(glm::vec3(instance.model[1])),
                            glm::length(glm::vec3(instance.model[2]))});
    instance.radius = part->radius * scale;
  };
  runtime.GetWorld().ForEach([&](Object& object) {
    if (!object.ActiveInHierarchy()) return true;
    for (const auto& component : object.Components()) {
      if (!component->IsActiveAndEnabled()) continue;
      Component* c = component.get();
      if (auto* renderer = dynamic_cast<MeshRenderer*>(c)) {
        if (renderer->mesh || renderer->GetMeshData()) add(object, *renderer);
      } else if (auto* burst = dynamic_cast<ParticleBurst*>(c)) {
        AppendParticles(*burst, object.Position(), now, scene.particles);
      } else if (auto* camera = dynamic_cast<Camera*>(c)) {
        scene.cameras.push_back(camera);
      } else if (auto* light = dynamic_cast<Light*>(c)) {
        // The first in the walk's order stays, and later ones are passed over.
        if (!scene.light) scene.light = light;
      } else if (auto* settings = dynamic_cast<RenderSettings*>(c)) {
        if (!scene.settings) scene.settings = settings;
      }
    }
    return true;
  });
  // Stable, so cameras of equal depth keep the order in which the walk met them.
  std::stable_sort(scene.cameras.begin(), scene.cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  GroupForInstancing(scene.meshes);
}

}  // namespace didud
