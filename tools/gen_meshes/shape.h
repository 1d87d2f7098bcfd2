#pragma once
// The mesh generator's building block: one piece of coloured, lit triangles, moved and
// painted as a whole and then gathered into the named parts of a model.

#include <functional>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/mesh_data.h"

namespace didud::tools {

using Color = glm::u8vec4;

struct Shape {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  ///< counter-clockwise seen from outside

  uint32_t AddVertex(glm::vec3 position, Color color = Color(255));
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  /// Appends another shape's triangles.
  void Add(const Shape& other);
};

/// Positions by the matrix, normals by its inverse transpose, so a squashed sphere is
/// still lit like one.
Shape Transformed(Shape shape, const glm::mat4& transform);
Shape Translated(Shape shape, glm::vec3 offset);
/// The shape reflected through x = 0, with its triangles turned back to face outward.
Shape MirroredX(Shape shape);

/// Area-weighted normals over the triangles that share each vertex: shared vertices shade
/// smoothly, separate ones keep their crease.
void SmoothNormals(Shape& shape);

/// Sets every vertex's colour from its position and normal.
void Paint(Shape& shape, const std::function<Color(const MeshVertex&)>& paint);

/// Colours are picked by eye in sRGB; vertices hold linear light.
Color Srgb(int r, int g, int b, int a = 255);
Color Mix(Color from, Color to, float t);

/// Gathers named pieces into one mesh, a part each, in order.
class Model {
 public:
  void AddPart(std::string name, Shape shape);
  MeshData Finish() const;

 private:
  std::vector<std::pair<std::string, Shape>> parts_;
};

}  // namespace didud::tools
