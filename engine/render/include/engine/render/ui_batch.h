#pragma once
// A frame's UI quads in drawing order, with the runs that share one texture: each run is
// one draw call, so a new run starts only where the texture changes. No GL.

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/rect_transform.h"

namespace didud {

struct UiVertex {
  glm::vec2 position{0.0f};  ///< screen pixels, origin bottom-left
  glm::vec2 uv{0.0f};
  std::array<uint8_t, 4> color{};  ///< straight-alpha RGBA
};

/// Vertices [first, first + count) drawn with one texture.
struct UiRun {
  unsigned texture = 0;
  int first = 0;
  int count = 0;
};

class UiBatch {
 public:
  void Clear();
  /// Two triangles; `uvMin` maps to the rectangle's bottom-left, `uvMax` to its top-right.
  void AddQuad(unsigned texture, const Rect& pixels, glm::vec2 uvMin, glm::vec2 uvMax,
               glm::vec4 color);
  /// The ellipse the rectangle holds, as a fan of `segments` triangles, its texture laid as
  /// AddQuad lays it over the whole rectangle.
  void AddDisc(unsigned texture, const Rect& pixels, glm::vec2 uvMin, glm::vec2 uvMax,
               glm::vec4 color, int segments = 48);

  const std::vector<UiVertex>& Vertices() const { return vertices_; }
  const std::vector<UiRun>& Runs() const { return runs_; }

 private:
  /// The run for `texture` (a new one where the texture changes) and the colour in bytes.
  std::array<uint8_t, 4> Begin(unsigned texture, glm::vec4 color);

  std::vector<UiVertex> vertices_;
  std::vector<UiRun> runs_;
};

}  // namespace didud
