#pragma once
// Draws each frame with OpenGL after the after-frame hooks: its passes in order (the world
// first, then whatever was added: the UI, the developer overlays), then the captures asked
// for. Made by the app when the window has a GL context, which must stay current for the
// renderer's whole life; handed to the runtime with AddSystem.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/frame_system.h"
#include "engine/render/frame_stats.h"
#include "engine/render/mesh_cache.h"
#include "engine/render/render_pass.h"
#include "engine/render/texture_store.h"

namespace didud {

/// The current GL context's GLSL version line ("#version 330 core", or "#version 300 es"
/// on an ES context), for code that compiles shaders of its own (the developer overlay).
std::string_view ContextGlslVersion();

class Runtime;

class Renderer final : public FrameSystem {
 public:
  /// `runtime` must outlive the renderer.
  explicit Renderer(Runtime& runtime);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Runs after the passes added before it, from the next frame on.
  void AddPass(std::unique_ptr<RenderPass> pass);
  TextureStore& Textures() { return textures_; }
  MeshCache& Meshes() { return meshes_; }

  /// Writes the next finished frame, every pass drawn, as a PNG file; a relative path is
  /// taken from the runtime's data folder. A failed write is logged.
  void CaptureNextFrame(const std::string& path);
  /// Draws the scene as it stands, without stepping time, and writes that frame at once;
  /// false (and logged) when the file could not be written.
  bool CaptureNow(const std::string& path);

  /// What the last frame drawn cost.
  const FrameStats& Stats() const { return last_; }
  /// Where passes count their draws; zeroed as each frame begins.
  FrameStats& Counters() { return counting_; }
  /// Waits until GL has finished every command given so far (benchmarks time real work).
  void Finish();

  void Draw() override;
  /// Reads every mesh and picture the new scene names, so none is read while it plays.
  void SceneLoaded() override;

 private:
  bool WriteCapture(const std::string& path, glm::ivec2 screen);

  Runtime& runtime_;
  TextureStore textures_;
  MeshCache meshes_;
  // After the stores: passes hold on to them until they go.
  std::vector<std::unique_ptr<RenderPass>> passes_;
  std::vector<std::string> captures_;
  FrameStats counting_;
  FrameStats last_;
  glm::ivec2 screen_{1};  // of the last frame drawn
};

}  // namespace didud
