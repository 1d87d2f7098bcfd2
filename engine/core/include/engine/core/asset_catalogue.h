#pragma once
// Every asset the game may name, by kind and name, read from one file (catalogue.json in
// the asset folder). Scene loading checks references against it; loaders ask it where a
// file is. Files listed under "generated/" are made by the build's generators and live in
// the build's own folder, not among the committed assets.

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/asset_ref.h"

namespace didud {

class AppLog;

class AssetCatalogue {
 public:
  /// No assets; files added later resolve against the working folder.
  AssetCatalogue() = default;
  /// Reads assetDir + "/catalogue.json" at once. Problems are logged with the file and the
  /// entry, never thrown: a file that is missing or not JSON leaves the catalogue empty,
  /// a bad entry is skipped. Files under "generated/" resolve in `generatedDir` (empty: in
  /// the asset folder, like the rest).
  AssetCatalogue(const std::string& assetDir, AppLog& log, const std::string& generatedDir = {});

  bool Has(AssetKind kind, std::string_view name) const;
  /// Absolute and normalised; empty when the asset is unknown or has no file.
  std::string FilePath(AssetKind kind, std::string_view name) const;
  /// Where a file named as the catalogue names them ("generated/pictures") is, absolute
  /// and normalised: for what components read by path from the packaged data.
  std::string Resolve(std::string_view file) const;
  /// Pixels, as listed; nullopt for an unknown picture or one listed without a size.
  std::optional<glm::ivec2> PictureSize(std::string_view name) const;
  /// Sorted by name.
  std::vector<std::string> Names(AssetKind kind) const;
  /// Adds or replaces an entry; `file` is relative to the asset folder unless absolute.
  void Add(AssetKind kind, std::string name, std::string file = {});

 private:
  struct Entry {
    std::string file;
    std::optional<glm::ivec2> size;
  };
  using Entries = std::map<std::string, Entry, std::less<>>;

  const Entry* Find(AssetKind kind, std::string_view name) const;
  void Load(const std::filesystem::path& file, AppLog& log);

  std::filesystem::path assetDir_;
  std::filesystem::path generatedDir_;
  std::array<Entries, 6> entries_;  // indexed by AssetKind
};

}  // namespace didud
