/*
 * Keeps one framebuffer per camera that draws into an image, and finds it again by the camera.
 * Bind finds or makes the entry, hands its texture id to the image and marks the entry used.
 * ReleaseUnused frees the unmarked entries and clears the marks, so it belongs after a frame's
 * Bind calls.
 */
#include "camera_targets.h"

#include <epoxy/gl.h>

#include <algorithm>

#include <glm/common.hpp>

#include "engine/render/camera.h"
#include "engine/render/texture_store.h"
#include "engine/ui/raw_image.h"

namespace didud {

CameraTargets::~CameraTargets() {
  for (Target& target : targets_) Free(target);
}

glm::ivec2 CameraTargets::Bind(Camera& camera, RawImage& image) {
  // A texture of no pixels cannot be a framebuffer; 4096 keeps a typo from eating memory.
  glm::ivec2 size = glm::clamp(glm::ivec2(camera.targetWidth, camera.targetHeight), 1, 4096);
  auto found = std::find_if(targets_.begin(), targets_.end(),
                            [&](const Target& t) { return t.camera.Get() == &camera; });
  Target& target = found != targets_.end() ? *found : targets_.emplace_back();
  target.camera = &camera;
  // A new entry's size is 0 x 0, which no clamped size equals, so this also makes a camera's first
  // framebuffer.
  if (target.size != size) {
    Free(target);
    Make(target, size);
  }
  // When the camera changes image, the former one lets go of the texture, unless it has been given
  // another id since.
  if (RawImage* previous = target.image.Get(); previous && previous != &image)
    if (previous->textureId == target.textureId) previous->textureId = 0;
  target.image = &image;
  image.textureId = target.textureId;
  target.used = true;
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  return size;
}

void CameraTargets::ReleaseUnused() {
  for (Target& target : targets_) {
    if (!target.used) Free(target);
    target.used = false;
  }
  std::erase_if(targets_, [](const Target& t) { return t.framebuffer == 0; });
}

void CameraTargets::Make(Target& target, glm::ivec2 size) {
  target.size = size;
  target.textureId = textures_.Adopt(CreateTexture(nullptr, size, false));
  glGenRenderbuffers(1, &target.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  glGenFramebuffers(1, &target.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                         textures_.Made(target.textureId)->id, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
}

void CameraTargets::Free(Target& target) {
  if (!target.framebuffer) return;
  // Else the image would go on naming a texture that is gone.
  if (RawImage* image = target.image.Get(); image && image->textureId == target.textureId)
    image->textureId = 0;
  glDeleteFramebuffers(1, &target.framebuffer);
  glDeleteRenderbuffers(1, &target.depth);
  textures_.Release(target.textureId);
  // The links stay because Bind remakes the same entry at a new size; the zeroed framebuffer makes
  // a second Free do nothing and lets ReleaseUnused erase the entry.
  target = Target{target.camera, target.image};
}

}  // namespace didud
