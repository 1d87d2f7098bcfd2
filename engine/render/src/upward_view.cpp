#include "upward_view.h"

#include <glm/vec4.hpp>

namespace didud {
namespace {

float UpwardRay(const glm::mat4& inverseViewProjection, glm::vec3 eye, glm::vec2 corner) {
  glm::vec4 far = inverseViewProjection * glm::vec4(corner, 1.0f, 1.0f);
  return far.y - eye.y * far.w;
}

}  // namespace

ScreenPolygon UpwardPartOfView(const glm::mat4& inverseViewProjection, glm::vec3 eye) {
  const glm::vec2 screen[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  float up[4];
  for (int i = 0; i < 4; ++i) up[i] = UpwardRay(inverseViewProjection, eye, screen[i]);
  // One line cuts a square into at most five corners: keep those above it, and add where
  // each edge crosses it.
  ScreenPolygon polygon;
  for (int i = 0; i < 4; ++i) {
    int next = (i + 1) % 4;
    if (up[i] > 0) polygon.corners[polygon.count++] = screen[i];
    if ((up[i] > 0) != (up[next] > 0)) {
      float along = up[i] / (up[i] - up[next]);
      polygon.corners[polygon.count++] = screen[i] + (screen[next] - screen[i]) * along;
    }
  }
  return polygon;
}

}  // namespace didud
