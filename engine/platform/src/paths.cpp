#include "engine/platform/paths.h"

#include <cstdlib>
#include <filesystem>

#include <SDL.h>

namespace didud {

namespace {

// What SDL allocates, as a path without the trailing separator; empty for null.
std::string TakeSdlPath(char* path) {
  if (!path) return {};
  std::string text = path;
  SDL_free(path);
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace

std::string DefaultDataDir() {
  if (const char* dir = std::getenv("DIDUD_DATA_DIR"); dir && *dir) return dir;
  // No organisation: the folder is "didud" itself, where saved progress has always been.
  std::string pref = TakeSdlPath(SDL_GetPrefPath("", "didud"));
  return pref.empty() ? "didud-data" : pref;
}

std::optional<GameFiles> FindGameFiles() {
  std::string base = TakeSdlPath(SDL_GetBasePath());
  if (base.empty()) return std::nullopt;
  // DIDUD_FILES_FROM_EXE: from the executable's folder to the game's, "../share/didud".
  const std::filesystem::path root =
      (std::filesystem::path(base) / DIDUD_FILES_FROM_EXE).lexically_normal();
  std::error_code error;
  if (!std::filesystem::is_regular_file(root / "assets" / "catalogue.json", error))
    return std::nullopt;
  return GameFiles{(root / "assets").string(), (root / "generated").string()};
}

}  // namespace didud
