#include "world_pass.h"

#include <epoxy/gl.h>

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "camera_view.h"
#include "engine/core/driver_allocations.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/frame_stats.h"
#include "engine/render/light.h"
#include "engine/render/mesh_cache.h"
#include "engine/render/render_settings.h"
#include "engine/ui/raw_image.h"
#include "frustum.h"
#include "upward_view.h"

namespace didud {
namespace {

// Particle attributes; the quad's corner is per vertex, the rest per particle.
constexpr unsigned kCornerAttribute = 0;
constexpr unsigned kCentreAttribute = 1;
constexpr unsigned kParticleColorAttribute = 2;

const void* Offset(size_t bytes) {
  return reinterpret_cast<const void*>(bytes);
}

}  // namespace

WorldPass::WorldPass(Runtime& runtime, MeshCache& meshes, TextureStore& textures, FrameStats& stats)
    : runtime_(runtime),
      stats_(stats),
      reader_(meshes),
      targets_(textures),
      meshProgram_("mesh.vert", "mesh.frag", runtime.Log()),
      particleProgram_("particle.vert", "particle.frag", runtime.Log()),
      backgroundProgram_("background.vert", "background.frag", runtime.Log()) {
  glGenBuffers(1, &instanceBuffer_);

  glGenVertexArrays(1, &particleArray_);
  glBindVertexArray(particleArray_);
  const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glGenBuffers(1, &particleCorners_);
  glBindBuffer(GL_ARRAY_BUFFER, particleCorners_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(kCornerAttribute);
  glVertexAttribPointer(kCornerAttribute, 2, GL_FLOAT, GL_FALSE, 0, Offset(0));
  glGenBuffers(1, &particleBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(ParticleInstance));
  glEnableVertexAttribArray(kCentreAttribute);
  glVertexAttribPointer(kCentreAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                        Offset(offsetof(ParticleInstance, centreAndSize)));
  glVertexAttribDivisor(kCentreAttribute, 1);
  glEnableVertexAttribArray(kParticleColorAttribute);
  glVertexAttribPointer(kParticleColorAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                        Offset(offsetof(ParticleInstance, color)));
  glVertexAttribDivisor(kParticleColorAttribute, 1);

  // The background's corners come as uniforms: its vertex array has no buffers.
  glGenVertexArrays(1, &backgroundArray_);
  glBindVertexArray(0);
}

WorldPass::~WorldPass() {
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &particleCorners_);
  glDeleteBuffers(1, &particleBuffer_);
  glDeleteVertexArrays(1, &particleArray_);
  glDeleteVertexArrays(1, &backgroundArray_);
}

void WorldPass::Draw(glm::ivec2 screen) {
  reader_.Read(runtime_, scene_);
  // A screen camera that clears hides every screen camera drawn before it (the victory
  // camera over the follow camera): those are not drawn at all.
  size_t firstShown = 0;
  for (size_t i = 0; i < scene_.cameras.size(); ++i)
    if (!scene_.cameras[i]->targetImage && scene_.cameras[i]->clear) firstShown = i;
  bool screenDrawn = false;
  for (size_t i = 0; i < scene_.cameras.size(); ++i) {
    Camera* camera = scene_.cameras[i];
    RawImage* image = camera->targetImage.Get();
    glm::ivec2 size = screen;
    if (!image && i < firstShown) continue;
    // Drawing for an image nobody sees (the mini-map of a level without one) is wasted.
    if (image && !image->IsActiveAndEnabled()) continue;
    if (image) {
      size = targets_.Bind(*camera, *image);
    } else {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      screenDrawn = true;
    }
    DrawCamera(*camera, size);
  }
  targets_.ReleaseUnused();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen.x, screen.y);
  if (!screenDrawn) {
    // A scene with no camera (a menu of UI only) still needs a clean picture under the UI.
    glm::vec4 sea = Camera{}.clearColor;
    glClearColor(sea.r, sea.g, sea.b, sea.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
}

void WorldPass::DrawCamera(Camera& camera, glm::ivec2 size) {
  glViewport(0, 0, size.x, size.y);
  glDepthMask(GL_TRUE);
  // Below the horizon the water is the fog's own colour: the clear paints it there, far
  // cheaper on llvmpipe than shading those pixels, and the background draws the rest.
  const bool water = camera.clear && camera.clearToWater && backgroundProgram_.Valid();
  if (camera.clear) {
    glm::vec4 color = water ? glm::vec4(Water().fogColor, 1.0f) : camera.clearColor;
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  CameraView view = MakeCameraView(camera, static_cast<float>(size.x) / static_cast<float>(size.y));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Both faces unless a renderer asks for one: a mesh's winding is then no concern of the
  // generators', and the depth test drops hidden back faces before they are shaded.
  glDisable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The view mirrors z (the scene is left-handed, GL is not), so a face whose corners turn
  // counter-clockwise about its outward normal shows clockwise on the screen.
  glFrontFace(GL_CW);
  const bool meshes = PrepareMeshes(view, camera.cullingMask);
  if (meshes) DrawBatches(false);
  // After the solid meshes, so the depth test leaves the pixels they cover unshaded, and
  // before the see-through ones, which blend over it.
  if (water) DrawBackground(view);
  if (meshes) DrawBatches(true);
  DrawParticles(view);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  ++stats_.cameras;
}

const RenderSettings& WorldPass::Water() const {
  static const RenderSettings kDefaults;
  return scene_.settings ? *scene_.settings : kDefaults;
}

void WorldPass::SetWater(ShaderProgram& program, const CameraView& view) {
  const RenderSettings& water = Water();
  glUniformMatrix4fv(program.Uniform("viewProjection"), 1, GL_FALSE,
                     glm::value_ptr(view.viewProjection));
  glUniform3fv(program.Uniform("eye"), 1, glm::value_ptr(view.eye));
  glUniform3fv(program.Uniform("fogColor"), 1, glm::value_ptr(water.fogColor));
  glUniform3fv(program.Uniform("surfaceColor"), 1, glm::value_ptr(water.surfaceColor));
  glUniform1f(program.Uniform("fogDensity"), std::max(water.fogDensity, 0.0f));
}

void WorldPass::DrawBackground(const CameraView& view) {
  const glm::mat4 inverse = glm::inverse(view.viewProjection);
  const ScreenPolygon above = UpwardPartOfView(inverse, view.eye);
  if (above.count == 0) return;
  backgroundProgram_.Use();
  SetWater(backgroundProgram_, view);
  glUniform2fv(backgroundProgram_.Uniform("corners"), above.count,
               glm::value_ptr(above.corners[0]));
  glUniformMatrix4fv(backgroundProgram_.Uniform("inverseViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(inverse));
  // On the far plane, where nothing has been drawn yet; it writes no depth of its own.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glBindVertexArray(backgroundArray_);
  {
    DriverAllocations driver;  // as for the meshes' draws
    glDrawArrays(GL_TRIANGLE_FAN, 0, above.count);
  }
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  ++stats_.drawCalls;
  stats_.triangles += above.count - 2;
}

bool WorldPass::PrepareMeshes(const CameraView& view, int cullingMask) {
  list_.Build(scene_.meshes, Frustum(view.viewProjection), view.eye, cullingMask);
  if (list_.Batches().empty() || !meshProgram_.Valid()) return false;
  ShaderProgram& program = meshProgram_;
  program.Use();
  SetWater(program, view);
  const RenderSettings& water = Water();
  glm::vec3 lightDirection(0, -1, 0), lightColor(0.0f);
  if (scene_.light) {
    lightDirection = glm::normalize(scene_.light->Owner().Forward());
    lightColor = scene_.light->color * scene_.light->intensity;
  }
  glUniform3fv(program.Uniform("lightDirection"), 1, glm::value_ptr(lightDirection));
  glUniform3fv(program.Uniform("lightColor"), 1, glm::value_ptr(lightColor));
  glUniform3fv(program.Uniform("ambientColor"), 1, glm::value_ptr(water.ambientColor));
  glUniform1f(program.Uniform("causticsScale"), water.causticsScale);
  glUniform1f(program.Uniform("causticsTime"),
              static_cast<float>(runtime_.Time().Now()) * water.causticsSpeed);

  const std::vector<glm::mat4>& models = list_.Models();
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Orphaned each time: the driver hands over fresh memory instead of waiting on the last
  // camera's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(models.size() * sizeof(glm::mat4)),
               models.data(), GL_STREAM_DRAW);
  return true;
}

void WorldPass::DrawBatches(bool blended) {
  ShaderProgram& program = meshProgram_;
  program.Use();
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  if (blended) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
  }
  const RenderSettings& water = Water();
  for (const DrawBatch& batch : list_.Batches()) {
    if (batch.blended != blended) continue;
    const MeshInstance& look = *batch.look;
    glBindVertexArray(batch.mesh->vertexArray);
    // GL 3.3 has no base instance, so the model matrices' pointers move to the batch's own.
    size_t first = batch.firstInstance * sizeof(glm::mat4);
    for (unsigned column = 0; column < 4; ++column)
      glVertexAttribPointer(kAttributeModel + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                            Offset(first + column * sizeof(glm::vec4)));
    if (look.oneSided)
      glEnable(GL_CULL_FACE);
    else
      glDisable(GL_CULL_FACE);
    glUniform4fv(program.Uniform("tint"), 1, glm::value_ptr(look.color));
    glUniform1f(program.Uniform("emission"), look.emission);
    glUniform1f(program.Uniform("causticsStrength"), look.caustics ? water.causticsStrength : 0.0f);
    {
      // The first draw of each kind fills llvmpipe caches that live as long as the driver.
      DriverAllocations driver;
      glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(batch.part->indexCount),
                              GL_UNSIGNED_INT, Offset(batch.part->firstIndex * sizeof(uint32_t)),
                              static_cast<GLsizei>(batch.instanceCount));
    }
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int64_t>(batch.part->indexCount / 3) *
                        static_cast<int64_t>(batch.instanceCount);
  }
  glDisable(GL_CULL_FACE);
}

void WorldPass::DrawParticles(const CameraView& view) {
  if (scene_.particles.empty() || !particleProgram_.Valid()) return;
  Frustum frustum(view.viewProjection);
  sortedParticles_.clear();
  for (const ParticleInstance& p : scene_.particles) {
    glm::vec3 centre(p.centreAndSize);
    if (frustum.Overlaps(centre, p.centreAndSize.w))
      sortedParticles_.emplace_back(glm::distance(view.eye, centre), p);
  }
  if (sortedParticles_.empty()) return;
  // Far to near, so nearer puffs blend over farther ones.
  std::stable_sort(sortedParticles_.begin(), sortedParticles_.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  particleUpload_.clear();
  for (const auto& [distance, particle] : sortedParticles_) particleUpload_.push_back(particle);

  particleProgram_.Use();
  SetWater(particleProgram_, view);
  glUniform3fv(particleProgram_.Uniform("cameraRight"), 1, glm::value_ptr(view.right));
  glUniform3fv(particleProgram_.Uniform("cameraUp"), 1, glm::value_ptr(view.up));
  glBindVertexArray(particleArray_);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(particleUpload_.size() * sizeof(ParticleInstance)),
               particleUpload_.data(), GL_STREAM_DRAW);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  {
    DriverAllocations driver;  // as for the meshes' draws
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particleUpload_.size()));
  }
  ++stats_.drawCalls;
  stats_.triangles += 2 * static_cast<int64_t>(particleUpload_.size());
}

}  // namespace didud
