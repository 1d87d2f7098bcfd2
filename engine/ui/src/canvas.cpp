#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace didud {

void Canvas::Describe(TypeBuilder<Canvas>& type) {
  type.Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

float Canvas::ScaleFor(glm::vec2 screen) const {
  // Blend in log space: at a half-way match, a screen twice as wide and half as tall as
  // the reference scales by 1, where the mean of the two ratios would give 1.25.
  float widthRatio = std::max(screen.x, 1.0f) / std::max(referenceResolution.x, 1.0f);
  float heightRatio = std::max(screen.y, 1.0f) / std::max(referenceResolution.y, 1.0f);
  float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2((1 - match) * std::log2(widthRatio) + match * std::log2(heightRatio));
}

}  // namespace didud
