/*
 * Draws a frame by running the passes in the order they were added, then saves any requested
 * captures from the finished image. The world pass shares the mesh and texture stores with scene
 * preloading. Counts gather in one place during the frame and are copied out after the last pass,
 * so the copy describes a whole frame.
 */
#include "engine/render/renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "frame_capture.h"
#include "scene_preload.h"
#include "world_pass.h"

namespace didud {

Renderer::Renderer(Runtime& runtime)
    : runtime_(runtime),
      textures_(runtime.Assets(), runtime.Log()),
      meshes_(runtime.Assets(), runtime.Log()) {
  // Added first, so that later passes draw over the world.
  passes_.push_back(std::make_unique<WorldPass>(runtime, meshes_, textures_, counting_));
}

Renderer::~Renderer() = default;

void Renderer::AddPass(std::unique_ptr<RenderPass> pass) {
  passes_.push_back(std::move(pass));
}

void Renderer::CaptureNextFrame(const std::string& path) {
  captures_.push_back(path);
}

bool Renderer::CaptureNow(const std::string& path) {
  // Captures already asked for get this frame too: it is the next one finished.
  Draw();
  return WriteCapture(path, screen_);
}

void Renderer::SceneLoaded() {
  PreloadSceneAssets(runtime_, meshes_, textures_);
}

void Renderer::Finish() {
  glFinish();
}

void Renderer::Draw() {
  counting_ = {};
  ScreenSize size = runtime_.Device().Screen();
  // At least 1 by 1, so a pass can divide by the height even when the window has no area.
  glm::ivec2 screen(std::max(size.width, 1), std::max(size.height, 1));
  screen_ = screen;
  for (const std::unique_ptr<RenderPass>& pass : passes_) {
    // Set again for each pass, because the one before may have left its own framebuffer or
    // viewport bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen.x, screen.y);
    pass->Draw(screen);
  }
  last_ = counting_;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // A capture that fails is logged and dropped, not tried again next frame.
  for (const std::string& path : captures_) WriteCapture(path, screen);
  captures_.clear();
}

bool Renderer::WriteCapture(const std::string& path, glm::ivec2 screen) {
  std::filesystem::path file(path);
  if (file.is_relative()) file = std::filesystem::path(runtime_.DataDir()) / file;
  std::string error;
  if (!WritePng(file.string(), ReadFramePixels(screen), screen, error)) {
    runtime_.Log().Error("screen capture: {}", error);
    return false;
  }
  return true;
}

}  // namespace didud
