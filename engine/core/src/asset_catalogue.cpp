/*
 * Reads catalogue.json from the asset folder into one map of names per asset kind and answers
 * lookups from those maps. The constructor fixes both folders first, then loads; a section or
 * entry that does not fit is logged and left out, and the rest still loads. A stored file name
 * becomes a full path only when FilePath asks for it, through Resolve, and no step checks that the
 * file exists. Add puts in further entries, or replaces loaded ones, at run time.
 */
#include "engine/core/asset_catalogue.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/json_file.h"
#include "engine/core/log.h"

namespace didud {

namespace {

using Json = nlohmann::json;

struct KindInfo {
  AssetKind kind;
  const char* key;  // the catalogue section, also the kind's name in messages
};

constexpr std::string_view kGeneratedPrefix = "generated/";

// The order must follow the AssetKind values, because AssetKindName uses a kind as the index into
// this table. The static_assert below stops the build when they disagree.
constexpr KindInfo kKinds[] = {
    {AssetKind::Mesh, "meshes"},    {AssetKind::Picture, "pictures"},
    {AssetKind::Sound, "sounds"},   {AssetKind::Controller, "controllers"},
    {AssetKind::Prefab, "prefabs"}, {AssetKind::Scene, "scenes"},
};

constexpr bool KindsInOrder() {
  for (size_t i = 0; i < std::size(kKinds); ++i)
    if (static_cast<size_t>(kKinds[i].kind) != i) return false;
  return true;
}
static_assert(KindsInOrder(), "kKinds is indexed by AssetKind");

// Accepts only an array of two whole numbers from 1 up to the largest int. [640, 480] gives (640,
// 480), while [640, 0], [640.5, 480] and [640] give no size.
std::optional<glm::ivec2> ReadSize(const Json& size) {
  if (!size.is_array() || size.size() != 2) return std::nullopt;
  for (const Json& side : size)
    if (!side.is_number_integer() || side.get<long long>() < 1 ||
        side.get<long long>() > std::numeric_limits<int>::max())
      return std::nullopt;
  return glm::ivec2(size[0].get<int>(), size[1].get<int>());
}

// Made absolute at once, so a later change of the working folder moves nothing.
std::filesystem::path Absolute(const std::string& dir) {
  // An empty folder stays empty, which Resolve takes to mean that there is no generated folder.
  if (dir.empty()) return {};
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(dir, error);
  // On failure the folder is kept as it was given, and Resolve tries again to make the path
  // absolute.
  return error ? std::filesystem::path(dir) : absolute;
}

}  // namespace

const char* AssetKindName(AssetKind kind) {
  auto index = static_cast<size_t>(kind);
  // A value outside the table gives "?" instead of a read past its end.
  return index < std::size(kKinds) ? kKinds[index].key : "?";
}

AssetCatalogue::AssetCatalogue(const std::string& assetDir, AppLog& log,
                               const std::string& generatedDir)
    : assetDir_(Absolute(assetDir)), generatedDir_(Absolute(generatedDir)) {
  Load(assetDir_ / "catalogue.json", log);
}

void AssetCatalogue::Load(const std::filesystem::path& path, AppLog& log) {
  std::string file = path.string();
  Json root;
  std::string error;
  // A missing or broken file leaves the catalogue empty but usable: lookups then find nothing
  // until Add is called.
  if (!ReadJsonFile(file, root, error)) {
    log.Error("{}", error);
    return;
  }
  // The map for a kind is picked by the kind's number, so there must be exactly as many maps as
  // rows in kKinds.
  static_assert(std::size(kKinds) == std::tuple_size_v<decltype(entries_)>);
  for (const auto& [section, assets] : root.items()) {
    const KindInfo* info = nullptr;
    for (const KindInfo& k : kKinds)
      if (section == k.key) info = &k;
    if (!info) {
      log.Error("{}: '{}': not a kind of asset", file, section);
      continue;
    }
    if (!assets.is_object()) {
      log.Error("{}: '{}': expected an object of assets, found {}", file, section,
                assets.type_name());
      continue;
    }
    Entries& entries = entries_[static_cast<size_t>(info->kind)];
    for (const auto& [name, fields] : assets.items()) {
      if (!fields.is_object()) {
        log.Error("{}: {}.'{}': expected an object, found {}", file, section, name,
                  fields.type_name());
        continue;
      }
      Entry entry;
      // The file is optional. An entry without one is still stored, so Has finds it while FilePath
      // returns an empty string.
      if (auto it = fields.find("file"); it != fields.end()) {
        if (!it->is_string() || it->get<std::string>().empty()) {
          log.Error("{}: {}.'{}': field 'file' must be a non-empty string", file, section, name);
          continue;
        }
        entry.file = it->get<std::string>();
      }
      // Only pictures have their size read; in other sections the field is ignored. A malformed
      // size drops the whole picture, not just its size.
      if (auto it = fields.find("size"); it != fields.end() && info->kind == AssetKind::Picture) {
        entry.size = ReadSize(*it);
        if (!entry.size) {
          log.Error("{}: {}.'{}': field 'size' must be [width, height] in whole pixels", file,
                    section, name);
          continue;
        }
      }
      entries.insert_or_assign(name, std::move(entry));
    }
  }
}

// The kind is used as an index unchecked, so it must be one of the kinds in kKinds. Null means the
// name is unknown.
const AssetCatalogue::Entry* AssetCatalogue::Find(AssetKind kind, std::string_view name) const {
  const Entries& entries = entries_[static_cast<size_t>(kind)];
  auto it = entries.find(name);
  return it == entries.end() ? nullptr : &it->second;
}

bool AssetCatalogue::Has(AssetKind kind, std::string_view name) const {
  return Find(kind, name) != nullptr;
}

// An empty result stands for two cases, an unknown name and an entry without a file; Has tells
// them apart.
std::string AssetCatalogue::FilePath(AssetKind kind, std::string_view name) const {
  const Entry* entry = Find(kind, name);
  if (!entry || entry->file.empty()) return {};
  return Resolve(entry->file);
}

// With a generated folder /g, "generated/a/b.bin" loses its prefix and becomes /g/a/b.bin. Other
// names go under the asset folder, and so do "generated/" names, prefix included, when no
// generated folder was given.
std::string AssetCatalogue::Resolve(std::string_view file) const {
  std::filesystem::path path = !generatedDir_.empty() && file.starts_with(kGeneratedPrefix)
                                   ? generatedDir_ / file.substr(kGeneratedPrefix.size())
                                   : assetDir_ / file;
  // Only reached with a relative path when the folder was empty or could not be made absolute at
  // construction.
  if (path.is_relative()) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (!error) path = absolute;
  }
  // Works on the text alone, without touching the disk: "/a/x/../b" becomes "/a/b".
  return path.lexically_normal().string();
}

// Gives nothing both for an unknown picture and for one whose entry has no size.
std::optional<glm::ivec2> AssetCatalogue::PictureSize(std::string_view name) const {
  const Entry* entry = Find(AssetKind::Picture, name);
  return entry ? entry->size : std::nullopt;
}

std::vector<std::string> AssetCatalogue::Names(AssetKind kind) const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : entries_[static_cast<size_t>(kind)]) names.push_back(name);
  return names;
}

// Replaces the whole entry, so a picture loaded with a size has none after being added again.
void AssetCatalogue::Add(AssetKind kind, std::string name, std::string file) {
  entries_[static_cast<size_t>(kind)].insert_or_assign(std::move(name),
                                                       Entry{std::move(file), std::nullopt});
}

}  // namespace didud
