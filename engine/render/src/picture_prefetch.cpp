/*
 * Decodes a scene's pictures on a background thread and hands them over by file path. The thread
 * alone fills the map, and Take joins it before looking, which is why no lock is needed; Take
 * itself must be called from one thread at a time.
 */
#include "engine/render/picture_prefetch.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/asset_catalogue.h"
#include "engine/core/json_file.h"
#include "engine/core/log.h"

namespace didud {
namespace {

void CollectPictures(const nlohmann::json& value, const AssetCatalogue& assets,
                     std::vector<std::string>& files) {
  if (value.is_string()) {
    const std::string& name = value.get_ref<const std::string&>();
    // Any string in the scene that names a catalogue picture counts, whichever field it is in. A
    // label that happens to match only costs a needless decode.
    if (!assets.Has(AssetKind::Picture, name)) return;
    std::string file = assets.FilePath(AssetKind::Picture, name);
    // Compared by file, so a picture named many times is decoded once.
    if (!file.empty() && std::find(files.begin(), files.end(), file) == files.end())
      files.push_back(std::move(file));
    return;
  }
  if (value.is_structured())
    for (const nlohmann::json& inner : value) CollectPictures(inner, assets, files);
}

}  // namespace

PicturePrefetch::PicturePrefetch(std::string assetDir, std::string generatedDir,
                                 std::string scene) {
  try {
    thread_ =
        std::jthread([this, assetDir = std::move(assetDir), generatedDir = std::move(generatedDir),
                      scene = std::move(scene)] { Decode(assetDir, generatedDir, scene); });
  } catch (const std::system_error&) {
    // No thread to be had: nothing is decoded ahead, and each picture is read when asked for.
  }
}

void PicturePrefetch::Decode(const std::string& assetDir, const std::string& generatedDir,
                             const std::string& scene) {
  // The runtime reads both files again and reports what is wrong with them.
  AppLog quiet;
  quiet.SetSink(nullptr);
  const AssetCatalogue assets(assetDir, quiet, generatedDir);
  nlohmann::json root;
  std::string error;
  std::string sceneFile = assets.FilePath(AssetKind::Scene, scene);
  if (sceneFile.empty() || !ReadJsonFile(sceneFile, root, error)) return;
  std::vector<std::string> files;
  CollectPictures(root, assets, files);
  // Results stand in the same order as the files, so the loop can pair them by index. Failed
  // decodes are kept too, with their error.
  std::vector<DecodedPicture> pictures = DecodePictures(files);
  for (size_t i = 0; i < files.size(); ++i)
    decoded_.emplace(std::move(files[i]), std::move(pictures[i]));
}

std::optional<DecodedPicture> PicturePrefetch::Take(const std::string& file) {
  // The first call waits for the whole batch, not just its own file. After that, or if no thread
  // was started, there is nothing to join.
  if (thread_.joinable()) thread_.join();
  auto found = decoded_.find(file);
  if (found == decoded_.end()) return std::nullopt;
  std::optional<DecodedPicture> taken(std::move(found->second));
  // Each picture is handed out once: asking again for the same file gives nullopt.
  decoded_.erase(found);
  return taken;
}

}  // namespace didud
