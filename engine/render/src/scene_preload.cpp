/*
 * Loads what a scene's components refer to before it is drawn, by walking the registered fields of
 * each component. Meshes go into the cache as they are met, while picture names are gathered and
 * passed on in one batch at the end.
 */
#include "scene_preload.h"

#include <string>
#include <vector>

#include "engine/core/asset_ref.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/render/mesh_cache.h"
#include "engine/render/texture_store.h"

namespace didud {

namespace {

void Load(const FieldShape& shape, void* value, MeshCache& meshes,
          std::vector<std::string>& pictures) {
  if (shape.kind != FieldKind::Asset) return;
  // The cast holds only for asset fields, so the kind must be checked first.
  const std::string& name = static_cast<AssetRefBase*>(value)->name;
  if (name.empty()) return;
  if (shape.asset == AssetKind::Mesh) meshes.Find(name);
  if (shape.asset == AssetKind::Picture) pictures.push_back(name);
}

}  // namespace

void PreloadSceneAssets(Runtime& runtime, MeshCache& meshes, TextureStore& textures) {
  std::vector<std::string> pictures;
  runtime.GetWorld().ForEach([&](Object& object) {
    for (const auto& owned : object.Components()) {
      Component& component = *owned;
      for (const FieldInfo& field : component.Type().fields) {
        void* value = field.access(component);
        // A list's entries are described by the field's element shape. Only one level is opened:
        // an element that is not an asset itself is ignored by Load.
        if (field.shape.kind != FieldKind::List) {
          Load(field.shape, value, meshes, pictures);
          continue;
        }
        for (size_t i = 0; i < field.listSize(value); ++i)
          Load(field.element, field.listAt(value, i), meshes, pictures);
      }
    }
    return true;
  });
  textures.LoadPictures(pictures);
}

}  // namespace didud
