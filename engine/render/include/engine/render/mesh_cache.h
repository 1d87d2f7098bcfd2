#pragma once
// Meshes in GL buffers: catalogue meshes are read and uploaded the first time something
// draws them; meshes made in code (tests, benchmarks) are added by name. Vertex data stays
// in static buffers for the cache's life. Needs a current GL context for its whole life.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace didud {

class AppLog;
class AssetCatalogue;
struct MeshData;

/// Attribute locations the mesh shaders declare; the model matrix takes four in a row.
enum MeshAttribute : unsigned {
  kAttributePosition = 0,
  kAttributeNormal = 1,
  kAttributeColor = 2,
  kAttributeModel = 3,
};

/// A run of triangles and the sphere (in the mesh's own space) that holds them.
struct GpuPart {
  std::string name;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  glm::vec3 centre{0.0f};
  float radius = 0.0f;
};

struct GpuMesh {
  unsigned vertexArray = 0;  ///< the mesh's attributes 0..2; the model matrix is bound per draw
  unsigned vertexBuffer = 0;
  unsigned indexBuffer = 0;
  GpuPart whole;  ///< every part together
  std::vector<GpuPart> parts;

  /// `whole` for an empty name; null when no part has that name.
  const GpuPart* Part(std::string_view name) const;
};

class MeshCache {
 public:
  MeshCache(const AssetCatalogue& assets, AppLog& log);
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  /// Uploads `data` under `name`, replacing the mesh of that name; the data is not kept.
  const GpuMesh& Add(const std::string& name, const MeshData& data);
  /// The mesh, read from its catalogue file on first use; one that is unknown or does not
  /// read is logged once and then reads as null.
  const GpuMesh* Find(std::string_view name);
  /// A mesh made at run time, uploaded the first time it is asked for; its buffers go once
  /// no one holds the data any more (at a later upload).
  const GpuMesh& Find(const std::shared_ptr<const MeshData>& data);

 private:
  const AssetCatalogue& assets_;
  AppLog& log_;
  std::map<std::string, std::unique_ptr<GpuMesh>, std::less<>> meshes_;  // null: failed
  struct Made {
    std::weak_ptr<const MeshData> data;  // expired: its buffers wait to be freed
    std::unique_ptr<GpuMesh> mesh;
  };
  std::map<const MeshData*, Made> made_;
};

}  // namespace didud
