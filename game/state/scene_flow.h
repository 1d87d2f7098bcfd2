#pragma once
// The scenes the game moves between, by the names the engine loads them by, and the
// hand-over through the loading screen that every move into a heavy scene takes.

#include <string>

namespace didud {

class Runtime;

namespace scene {

inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kModeSelection = "ModeSelectionScene";
inline constexpr const char* kSelection = "SelectionScene";
inline constexpr const char* kLevelSelection = "LevelSelection";
inline constexpr const char* kLevel = "Level";
inline constexpr const char* kLoading = "LoadingScene";

}  // namespace scene

/// Writes `destination` into Constansts::SceneToLoad, then loads the loading screen, which
/// opens it once its wait is over. Takes effect at the end of the frame.
void LoadThroughLoadingScreen(Runtime& runtime, std::string destination);

}  // namespace didud
