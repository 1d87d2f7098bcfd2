/*
 * Builds one mesh out of many and loads the pieces by catalogue name. AppendMesh bakes each
 * piece's transform and tint into copied vertices, so the result needs neither when drawn; its
 * single part grows with each call to cover all the indices.
 */
#include "engine/render/mesh_combine.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/core/asset_catalogue.h"

namespace didud {

void AppendMesh(MeshData& into, const MeshData& piece, const MeshPart* part,
                const glm::mat4& toScene, glm::vec4 tint) {
  if (into.parts.empty()) into.parts.push_back({"combined", 0, 0});
  const uint32_t first = part ? part->firstIndex : 0;
  const uint32_t count = part ? part->indexCount : static_cast<uint32_t>(piece.indices.size());
  // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2 turns
  // (1, 1, 0) into (0.5, 1, 0) before normalising. The transform must be invertible.
  const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(toScene)));
  // Only the vertices the part uses, each once, renumbered in the order they are met.
  std::vector<uint32_t> renumbered(piece.vertices.size(), UINT32_MAX);
  for (uint32_t i = first; i < first + count; ++i) {
    uint32_t source = piece.indices[i];
    // With 10 vertices already in the target, source indices 7, 9, 7 become 10, 11, 10, and two
    // vertices are added.
    if (renumbered[source] == UINT32_MAX) {
      renumbered[source] = static_cast<uint32_t>(into.vertices.size());
      MeshVertex v = piece.vertices[source];
      v.position = glm::vec3(toScene * glm::vec4(v.position, 1.0f));
      glm::vec3 n = turn * v.normal;
      // Normalising a zero vector would give NaN, so such a normal stays as it was.
      v.normal = glm::length(n) > 0 ? glm::normalize(n) : v.normal;
      // A tint above 1 brightens up to the limit: 200 times 1.5 is 300, stored as 255.
      for (int c = 0; c < 4; ++c)
        v.color[c] =
            static_cast<uint8_t>(std::lround(std::clamp(v.color[c] * tint[c], 0.0f, 255.0f)));
      into.vertices.push_back(v);
    }
    into.indices.push_back(renumbered[source]);
  }
  into.parts.front().indexCount = static_cast<uint32_t>(into.indices.size());
}

bool ReadCatalogueMesh(const AssetCatalogue& assets, std::string_view name, MeshData& mesh,
                       std::string& error) {
  std::string file = assets.FilePath(AssetKind::Mesh, name);
  if (file.empty()) {
    error = "mesh \"" + std::string(name) + "\" is not in the asset catalogue";
    return false;
  }
  std::string why;
  if (!ReadMeshFile(file, mesh, why)) {
    error = "mesh \"" + std::string(name) + "\": " + why;
    return false;
  }
  return true;
}

}  // namespace didud
