#include "engine/render/ui_batch.h"

#include <algorithm>
#include <cmath>

namespace didud {

namespace {
uint8_t Channel(float value) {
  return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

void UiBatch::Clear() {
  vertices_.clear();
  runs_.clear();
}

void UiBatch::AddQuad(unsigned texture, const Rect& pixels, glm::vec2 uvMin, glm::vec2 uvMax,
                      glm::vec4 color) {
  if (runs_.empty() || runs_.back().texture != texture)
    runs_.push_back({texture, static_cast<int>(vertices_.size()), 0});
  std::array<uint8_t, 4> rgba{Channel(color.r), Channel(color.g), Channel(color.b),
                              Channel(color.a)};
  glm::vec2 lo = pixels.min, hi = pixels.Max();
  const UiVertex corners[4] = {{lo, uvMin, rgba},
                               {{hi.x, lo.y}, {uvMax.x, uvMin.y}, rgba},
                               {hi, uvMax, rgba},
                               {{lo.x, hi.y}, {uvMin.x, uvMax.y}, rgba}};
  for (int corner : {0, 1, 2, 0, 2, 3}) vertices_.push_back(corners[corner]);
  runs_.back().count += 6;
}

}  // namespace didud
