#pragma once
// A mesh as the asset generators write it and the renderer reads it: coloured, lit
// triangles in named parts. A part's geometry sits in the part's own space, its origin at
// the part's pivot, so a model of several parts is a tree of objects, one per part, which
// the animation service moves.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/vec3.hpp>

namespace didud {

struct MeshVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  ///< unit length
  glm::u8vec4 color{255};              ///< linear RGBA; the material's colour multiplies it
};

/// A run of triangles in MeshData::indices.
struct MeshPart {
  std::string name;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;  ///< a multiple of 3
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  ///< counter-clockwise triangles seen from outside
  std::vector<MeshPart> parts;    ///< at least one; together they cover `indices`

  /// Null when no part has that name.
  const MeshPart* FindPart(std::string_view name) const;
};

/// Writes the ".dmesh" format (little-endian binary, versioned); false and `error` on
/// failure.
bool WriteMeshFile(const std::string& path, const MeshData& mesh, std::string& error);
/// Reads what WriteMeshFile wrote; a truncated, foreign or inconsistent file (an index out
/// of range, parts beyond the indices) is refused with `error` naming the file and the fault.
bool ReadMeshFile(const std::string& path, MeshData& mesh, std::string& error);

}  // namespace didud
