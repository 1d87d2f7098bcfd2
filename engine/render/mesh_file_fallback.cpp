// Stands in for mesh_data.cpp's reader until that file is in the tree (CMake drops this
// one then): every mesh file is refused, so catalogue meshes are logged and not drawn.

#include "engine/render/mesh_data.h"

namespace didud {

bool ReadMeshFile(const std::string& path, MeshData& mesh, std::string& error) {
  mesh = {};
  error = path + ": this build reads no mesh files yet";
  return false;
}

}  // namespace didud
