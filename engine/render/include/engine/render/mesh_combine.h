#pragma once
// Building one mesh out of many, for drawing a group of static pieces in one call: each
// piece's triangles carried into the scene by its transform, its colour baked into its
// vertices, all of them in one part.

#include <string>
#include <string_view>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/mesh_data.h"

namespace didud {

class AssetCatalogue;

/// Adds the triangles of `part` of `piece` (all of them when null) to `into`'s one part:
/// positions through `toScene`, normals turned with it, vertex colours multiplied by
/// `tint`.
void AppendMesh(MeshData& into, const MeshData& piece, const MeshPart* part,
                const glm::mat4& toScene, glm::vec4 tint);

/// Reads a catalogue mesh's file; false, with `error` naming the mesh, when it is unknown
/// or does not read.
bool ReadCatalogueMesh(const AssetCatalogue& assets, std::string_view name, MeshData& mesh,
                       std::string& error);

}  // namespace didud
