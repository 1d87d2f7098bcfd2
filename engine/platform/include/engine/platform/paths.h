#pragma once
// Where the game keeps what it writes, and where it finds what it reads.

#include <optional>
#include <string>

namespace didud {

/// $DIDUD_DATA_DIR, else the user's data folder for the game as SDL names it
/// (SDL_GetPrefPath: $XDG_DATA_HOME/didud, else ~/.local/share/didud), made if missing.
std::string DefaultDataDir();

/// The game's own read-only files.
struct GameFiles {
  std::string assetDir;      ///< scenes, prefabs, settings, the catalogue
  std::string generatedDir;  ///< the meshes, pictures and sounds the build makes
};

/// The game's files beside its executable (SDL_GetBasePath), where `cmake --install` puts
/// them and the build tree mirrors them; nullopt when they are not there.
std::optional<GameFiles> FindGameFiles();

}  // namespace didud
