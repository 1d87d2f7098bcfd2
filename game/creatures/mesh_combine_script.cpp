/*
 * Bakes the visible meshes below an object into one vertex set at start. It works in three passes:
 * a walk over the subtree collects pieces and the objects that hold them, the pieces are appended
 * to a new mesh with their transforms and tints, and the holders are then switched off in favour
 * of the group's own renderer. Errors leave out single pieces, while a group with nothing to merge
 * is left as it was.
 */
#include "game/creatures/mesh_combine_script.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/render/mesh_combine.h"
#include "engine/render/mesh_renderer.h"

namespace didud {

namespace {

// One renderer's contribution, noted during the walk and appended after it. The shared data is
// held beside the part because the part was looked up in it.
struct Piece {
  std::shared_ptr<const MeshData> data;
  const MeshPart* part;  // null: all of it
  glm::mat4 toScene;
  glm::vec4 tint;
};

}  // namespace

void MeshCombineScript::OnStart() {
  Object& group = Owner();
  AppLog& log = GetRuntime().Log();
  auto* own = group.GetComponent<MeshRenderer>();
  if (!own) {
    log.Error("{}: MeshCombineScript: the group has no MeshRenderer to draw the merged mesh",
              group.Path());
    return;
  }
  std::map<std::string, std::shared_ptr<const MeshData>> read;  // each catalogue mesh once
  std::vector<Piece> pieces;
  std::vector<Object*> holders;
  group.ForEachInSubtree([&](Object& object) {
    if (!object.ActiveInHierarchy()) return;
    for (const auto& component : object.Components()) {
      auto* renderer = dynamic_cast<MeshRenderer*>(component.get());
      if (!renderer || !renderer->IsEnabled()) continue;
      std::shared_ptr<const MeshData> data = renderer->GetMeshData();
      if (!data && renderer->mesh) {
        // A failed read leaves this entry null, so the next renderer naming the same mesh tries
        // and logs again.
        auto& cached = read[renderer->mesh.name];
        if (!cached) {
          auto loaded = std::make_shared<MeshData>();
          std::string error;
          if (ReadCatalogueMesh(GetRuntime().Assets(), renderer->mesh.name, *loaded, error))
            cached = std::move(loaded);
          else
            log.Error("{}: MeshCombineScript: {}; left out", object.Path(), error);
        }
        data = cached;
      }
      if (!data) continue;
      // The part name counts only for a catalogue mesh; a renderer with mesh data of its own is
      // merged whole.
      const MeshPart* part = renderer->part.empty() || renderer->GetMeshData()
                                 ? nullptr
                                 : data->FindPart(renderer->part);
      if (!renderer->part.empty() && !renderer->GetMeshData() && !part) {
        log.Error("{}: MeshCombineScript: mesh \"{}\" has no part \"{}\"; left out", object.Path(),
                  renderer->mesh.name, renderer->part);
        continue;
      }
      pieces.push_back({data, part, object.LocalToWorld(), renderer->color});
      holders.push_back(&object);
    }
  });
  if (pieces.empty()) {
    log.Warning("{}: MeshCombineScript: no meshes in the group to merge", group.Path());
    return;
  }
  auto merged = std::make_shared<MeshData>();
  for (const Piece& piece : pieces)
    AppendMesh(*merged, *piece.data, piece.part, piece.toScene, piece.tint);
  // Switching off waits until the walk is over: a parent switched off earlier would make its
  // children fail the ActiveInHierarchy test and drop out of the merge.
  for (Object* holder : holders) holder->SetActive(false);
  // The colours are in the vertices now; the group draws them as they are.
  own->SetMeshData(std::move(merged));
  own->color = glm::vec4(1.0f);
  // If the group's own renderer supplied a piece, the loop above switched the group off too, and
  // the merged mesh would not be drawn.
  group.SetActive(true);
}

}  // namespace didud
