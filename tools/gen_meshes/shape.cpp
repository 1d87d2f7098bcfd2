/*
 * Builds indexed triangle pieces, moves and colours them, and packs them into one mesh. A Shape
 * grows through AddVertex, AddTriangle and Add; the other functions hand back a changed copy,
 * except SmoothNormals and Paint, which rewrite vertices in place. Indices count from the shape's
 * own first vertex, so joining shapes, in Add or in Finish, has to shift them. A paint function
 * may read normals, so normals must be final before Paint runs.
 */
#include "tools/gen_meshes/shape.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace didud::tools {

uint32_t Shape::AddVertex(glm::vec3 position, Color color) {
  vertices.push_back({position, {0, 1, 0}, color});
  return static_cast<uint32_t>(vertices.size() - 1);
}

void Shape::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  indices.insert(indices.end(), {a, b, c});
}

void Shape::Add(const Shape& other) {
  // Taken before the append: joined to a shape of 10 vertices, index 2 becomes 12.
  const auto base = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  for (uint32_t index : other.indices) indices.push_back(base + index);
}

Shape Transformed(Shape shape, const glm::mat4& transform) {
  const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(transform)));
  for (MeshVertex& v : shape.vertices) {
    v.position = glm::vec3(transform * glm::vec4(v.position, 1));
    v.normal = glm::normalize(normals * v.normal);
  }
  // A reflection turns every triangle inside out.
  if (glm::determinant(glm::mat3(transform)) < 0)
    for (size_t i = 0; i < shape.indices.size(); i += 3)
      std::swap(shape.indices[i + 1], shape.indices[i + 2]);
  return shape;
}

Shape Translated(Shape shape, glm::vec3 offset) {
  for (MeshVertex& v : shape.vertices) v.position += offset;
  return shape;
}

Shape MirroredX(Shape shape) {
  glm::mat4 mirror(1);
  mirror[0][0] = -1;
  return Transformed(std::move(shape), mirror);
}

void SmoothNormals(Shape& shape) {
  std::vector<glm::vec3> sums(shape.vertices.size(), glm::vec3(0));
  for (size_t i = 0; i < shape.indices.size(); i += 3) {
    const uint32_t a = shape.indices[i], b = shape.indices[i + 1], c = shape.indices[i + 2];
    // Left unnormalised: its length is twice the triangle's area, which is what weights the sums.
    const glm::vec3 face = glm::cross(shape.vertices[b].position - shape.vertices[a].position,
                                      shape.vertices[c].position - shape.vertices[a].position);
    sums[a] += face;
    sums[b] += face;
    sums[c] += face;
  }
  for (size_t i = 0; i < sums.size(); ++i) {
    const float length = glm::length(sums[i]);
    // Where the sum vanishes, as for a vertex no triangle uses, the normal points up instead of
    // dividing by zero.
    shape.vertices[i].normal = length > 1e-12f ? sums[i] / length : glm::vec3(0, 1, 0);
  }
}

void Paint(Shape& shape, const std::function<Color(const MeshVertex&)>& paint) {
  for (MeshVertex& v : shape.vertices) v.color = paint(v);
}

// Undoes the sRGB curve channel by channel, so 128 is stored as 55; alpha passes through
// unchanged.
Color Srgb(int r, int g, int b, int a) {
  auto linear = [](int c) {
    const double s = c / 255.0;
    const double l = s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    return static_cast<uint8_t>(std::lround(l * 255));
  };
  return Color(linear(r), linear(g), linear(b), a);
}

// Clamping t lets callers pass raw ramps that run below 0 or above 1.
Color Mix(Color from, Color to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return Color(glm::round(glm::vec4(from) + (glm::vec4(to) - glm::vec4(from)) * t));
}

void Model::AddPart(std::string name, Shape shape) {
  parts_.emplace_back(std::move(name), std::move(shape));
}

MeshData Model::Finish() const {
  MeshData mesh;
  for (const auto& [name, shape] : parts_) {
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    MeshPart part{name, static_cast<uint32_t>(mesh.indices.size()),
                  static_cast<uint32_t>(shape.indices.size())};
    mesh.vertices.insert(mesh.vertices.end(), shape.vertices.begin(), shape.vertices.end());
    for (uint32_t index : shape.indices) mesh.indices.push_back(base + index);
    mesh.parts.push_back(std::move(part));
  }
  return mesh;
}

}  // namespace didud::tools
