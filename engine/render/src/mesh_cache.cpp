/*
 * Uploads meshes to OpenGL buffers and keeps them, with bounding spheres for the whole mesh and
 * for each part. Catalogue meshes are kept by name, loaded at the first Find or put there by Add;
 * meshes built in memory are kept by the address of their shared data and freed some time after
 * that data is gone. Both kinds go through Upload and Delete, so the OpenGL context must be
 * current for loading and in the destructor.
 */
#include "engine/render/mesh_cache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include <glm/geometric.hpp>

#include "engine/core/asset_catalogue.h"
#include "engine/core/log.h"
#include "engine/render/mesh_data.h"

namespace didud {
namespace {

// The centre of the triangles' box, and the farthest vertex from it: not the smallest
// sphere, but a tight one for the long thin shapes of fish and sharks.
void Bound(const MeshData& data, GpuPart& part) {
  // Without indices there is no first vertex to start from, so the centre and radius keep their
  // initial values.
  if (part.indexCount == 0) return;
  // Starting from a real vertex, not from zero, keeps the origin out of the box of a part that
  // lies away from it.
  glm::vec3 low(data.vertices[data.indices[part.firstIndex]].position), high(low);
  for (uint32_t i = part.firstIndex; i < part.firstIndex + part.indexCount; ++i) {
    glm::vec3 p = data.vertices[data.indices[i]].position;
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  part.centre = (low + high) * 0.5f;
  float farthest = 0.0f;
  // Measured to the vertices, not to the box's corners: a flat diamond 4 wide and 2 high gets
  // radius 2, where the corners would give 2.24.
  for (uint32_t i = part.firstIndex; i < part.firstIndex + part.indexCount; ++i)
    farthest =
        std::max(farthest, glm::distance(part.centre, data.vertices[data.indices[i]].position));
  part.radius = farthest;
}

std::unique_ptr<GpuMesh> Upload(const MeshData& data) {
  auto mesh = std::make_unique<GpuMesh>();
  glGenVertexArrays(1, &mesh->vertexArray);
  // Bound before the rest, because the vertex array records the index buffer and the attribute
  // layout set while it is bound.
  glBindVertexArray(mesh->vertexArray);
  glGenBuffers(1, &mesh->vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, mesh->vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &mesh->indexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
               GL_STATIC_DRAW);
  // With a buffer bound, OpenGL takes the pointer argument as a byte offset into that buffer.
  auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(kAttributePosition);
  glVertexAttribPointer(kAttributePosition, 3, GL_FLOAT, GL_FALSE, stride,
                        at(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(kAttributeNormal);
  glVertexAttribPointer(kAttributeNormal, 3, GL_FLOAT, GL_FALSE, stride,
                        at(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(kAttributeColor);
  // Normalised: a colour byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(kAttributeColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        at(offsetof(MeshVertex, color)));
  // A matrix attribute takes four slots, one per column, and the divisor of 1 moves them on once
  // per instance, not per vertex. Only the layout's switches are set here: the drawing code must
  // point these slots at its instance data.
  for (unsigned column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(kAttributeModel + column);
    glVertexAttribDivisor(kAttributeModel + column, 1);
  }
  // Unbound so that a later index buffer binding can't change this mesh's vertex array.
  glBindVertexArray(0);

  mesh->whole.indexCount = static_cast<uint32_t>(data.indices.size());
  Bound(data, mesh->whole);
  for (const MeshPart& part : data.parts) {
    GpuPart& gpu = mesh->parts.emplace_back();
    gpu.name = part.name;
    gpu.firstIndex = part.firstIndex;
    gpu.indexCount = part.indexCount;
    Bound(data, gpu);
  }
  return mesh;
}

void Delete(GpuMesh& mesh) {
  glDeleteVertexArrays(1, &mesh.vertexArray);
  glDeleteBuffers(1, &mesh.vertexBuffer);
  glDeleteBuffers(1, &mesh.indexBuffer);
}

}  // namespace

// An empty name means the whole mesh; an unknown one gives null. The pointer lasts only as long as
// the mesh.
const GpuPart* GpuMesh::Part(std::string_view name) const {
  if (name.empty()) return &whole;
  for (const GpuPart& part : parts)
    if (part.name == name) return &part;
  return nullptr;
}

MeshCache::MeshCache(const AssetCatalogue& assets, AppLog& log) : assets_(assets), log_(log) {}

MeshCache::~MeshCache() {
  for (auto& [name, mesh] : meshes_)
    if (mesh) Delete(*mesh);
  for (auto& [data, made] : made_) Delete(*made.mesh);
}

const GpuMesh& MeshCache::Add(const std::string& name, const MeshData& data) {
  std::unique_ptr<GpuMesh>& slot = meshes_[name];
  // Replacing a mesh frees the old one, so references to it from an earlier Add or Find must not
  // be used afterwards. The slot may also hold null, from a name that failed to load.
  if (slot) Delete(*slot);
  slot = Upload(data);
  return *slot;
}

const GpuMesh* MeshCache::Find(std::string_view name) {
  if (auto known = meshes_.find(name); known != meshes_.end()) return known->second.get();
  std::unique_ptr<GpuMesh> mesh;
  std::string file = assets_.FilePath(AssetKind::Mesh, name);
  MeshData data;
  std::string error;
  if (file.empty())
    log_.Error("mesh \"{}\" is not in the asset catalogue: it is not drawn", name);
  else if (!ReadMeshFile(file, data, error))
    log_.Error("mesh \"{}\": {}: it is not drawn", name, error);
  else
    mesh = Upload(data);
  // A failure is stored as null too, so a missing or damaged mesh is read and logged once, not at
  // each lookup.
  return meshes_.emplace(std::string(name), std::move(mesh)).first->second.get();
}

// The data must not be null. The address alone doesn't identify it, since new data can be
// allocated where freed data lay; the entry counts only if its weak pointer still leads to this
// same data.
const GpuMesh& MeshCache::Find(const std::shared_ptr<const MeshData>& data) {
  if (auto known = made_.find(data.get());
      known != made_.end() && known->second.data.lock() == data)
    return *known->second.mesh;
  // A new mesh is rare (a scene's start): a good moment to free those no one draws, the
  // one at this same address among them.
  for (auto it = made_.begin(); it != made_.end();) {
    // An entry at this address must go even if found again by key, or the assignment below would
    // drop its mesh without deleting the OpenGL buffers.
    if (it->second.data.expired() || it->first == data.get()) {
      Delete(*it->second.mesh);
      it = made_.erase(it);
    } else {
      ++it;
    }
  }
  Made& made = made_[data.get()];
  made.data = data;
  made.mesh = Upload(*data);
  return *made.mesh;
}

}  // namespace didud
