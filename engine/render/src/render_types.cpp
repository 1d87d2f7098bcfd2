/*
 * Registers the render components with the type registry and stamps a particle burst with the game
 * time at which it is enabled.
 */
#include "engine/render/render_types.h"

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/render/render_settings.h"

namespace didud {

void ParticleBurst::OnEnabled() {
  // Enabling it again restarts the cloud from age zero, with new directions, since the start time
  // feeds the seed.
  startedAt = GetRuntime().Time().Now();
}

void RegisterRenderTypes(TypeRegistry& registry) {
  registry.Register<MeshRenderer>();
  registry.Register<Camera>();
  registry.Register<Light>();
  registry.Register<RenderSettings>();
  registry.Register<ParticleBurst>();
}

}  // namespace didud
