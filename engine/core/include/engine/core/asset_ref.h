#pragma once
// Assets are named in scene files and resolved through the asset catalogue; a reference
// is just the name, checked against the catalogue when the scene loads.

#include <string>

namespace didud {

enum class AssetKind { Mesh, Picture, Sound, Controller, Prefab, Scene };

const char* AssetKindName(AssetKind kind);

/// The untyped part of AssetRef<K>, for loading and dumps.
struct AssetRefBase {
  std::string name;  ///< empty: no asset
  explicit operator bool() const { return !name.empty(); }
  bool operator==(const AssetRefBase&) const = default;
};

template <AssetKind K>
struct AssetRef : AssetRefBase {
  static constexpr AssetKind kind = K;
  AssetRef() = default;
  explicit AssetRef(std::string assetName) { name = std::move(assetName); }
};

using MeshRef = AssetRef<AssetKind::Mesh>;
using PictureRef = AssetRef<AssetKind::Picture>;  ///< a sprite or a texture
using SoundRef = AssetRef<AssetKind::Sound>;      ///< a sound clip
using ControllerRef = AssetRef<AssetKind::Controller>;
using PrefabRef = AssetRef<AssetKind::Prefab>;

}  // namespace didud
