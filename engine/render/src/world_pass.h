#pragma once
// The 3D world: every active camera in order of depth, each drawing the scene's meshes
// (one instanced call per mesh part and look, culled to its view), lit by the first light,
// fogged and patterned by the scene's RenderSettings, the water behind them where the
// camera asks for it, then the particles over them.
// Cameras with a target image draw into their own texture, the others onto the screen.

#include <utility>
#include <vector>

#include "camera_targets.h"
#include "draw_list.h"
#include "engine/render/render_pass.h"
#include "frame_scene.h"
#include "shader_program.h"

namespace didud {

class MeshCache;
class RenderSettings;
class Runtime;
class TextureStore;
struct CameraView;
struct FrameStats;

class WorldPass final : public RenderPass {
 public:
  /// Everything given must outlive the pass.
  WorldPass(Runtime& runtime, MeshCache& meshes, TextureStore& textures, FrameStats& stats);
  ~WorldPass() override;
  WorldPass(const WorldPass&) = delete;
  WorldPass& operator=(const WorldPass&) = delete;

  void Draw(glm::ivec2 screen) override;

 private:
  void DrawCamera(Camera& camera, glm::ivec2 size);
  const RenderSettings& Water() const;
  void SetWater(ShaderProgram& program, const CameraView& view);
  void DrawBackground(const CameraView& view);
  /// Culls, sets the light and the water, uploads the instances; false: nothing to draw.
  bool PrepareMeshes(const CameraView& view, int cullingMask);
  void DrawBatches(bool blended);
  void DrawParticles(const CameraView& view);

  Runtime& runtime_;
  FrameStats& stats_;
  FrameSceneReader reader_;
  FrameScene scene_;
  DrawList list_;
  CameraTargets targets_;
  ShaderProgram meshProgram_;
  ShaderProgram particleProgram_;
  ShaderProgram backgroundProgram_;
  unsigned instanceBuffer_ = 0;
  unsigned particleArray_ = 0;
  unsigned particleCorners_ = 0;
  unsigned particleBuffer_ = 0;
  unsigned backgroundArray_ = 0;
  std::vector<std::pair<float, ParticleInstance>> sortedParticles_;
  std::vector<ParticleInstance> particleUpload_;
};

}  // namespace didud
