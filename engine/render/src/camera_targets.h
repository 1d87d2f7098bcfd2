#pragma once
// The framebuffers of cameras that draw into a RawImage (a mini-map) instead of onto the
// screen. Each target's colour texture lives in the TextureStore, and its id is written to
// the image, which the UI then shows. A target goes with its camera. Needs a current GL
// context for its whole life.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/handle.h"

namespace didud {

class Camera;
class RawImage;
class TextureStore;

class CameraTargets {
 public:
  explicit CameraTargets(TextureStore& textures) : textures_(textures) {}
  ~CameraTargets();
  CameraTargets(const CameraTargets&) = delete;
  CameraTargets& operator=(const CameraTargets&) = delete;

  /// Binds the camera's framebuffer, made (or remade at a new size) as needed, and gives
  /// `image` its texture id; returns the target's size in pixels.
  glm::ivec2 Bind(Camera& camera, RawImage& image);
  /// Frees the targets no camera bound since the last call.
  void ReleaseUnused();

 private:
  struct Target {
    Weak<Camera> camera;
    Weak<RawImage> image;
    glm::ivec2 size{0};
    unsigned framebuffer = 0;
    unsigned depth = 0;
    int textureId = 0;
    bool used = false;
  };
  void Make(Target& target, glm::ivec2 size);
  void Free(Target& target);

  TextureStore& textures_;
  std::vector<Target> targets_;
};

}  // namespace didud
