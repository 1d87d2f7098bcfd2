#pragma once
// The builders of the menu scenes; menu_scenes.cpp puts them together.

#include <vector>

#include "tools/menu_scenes/ui_parts.h"

namespace didud::menu_scenes {

/// The start-up splash, which hands over to the main menu.
Json StartUpScene();
/// The loading screen: promotion banner, tip and progress bar.
Json LoadingScene();
/// The main menu over its swimming backdrop.
Json MainMenuScene();
/// The choice between the challenges and the free mode.
Json ModeSelectionScene();
/// The shark screen: the sharks on their stand and what buys and chooses them.
Json SelectionScene();
/// The ten challenges with their locks and stars.
Json LevelSelectionScene();

/// Where a screen's camera looks at its water from.
struct CameraPlace {
  Vec3 position;
  Vec3 rotation;
};
/// Looking along +z over the sand, a little down.
inline constexpr CameraPlace kMenuCamera{{0, -40, -60}, {6, 0, 0}};

/// The water, sand and scenery behind a menu, and its camera.
Json Backdrop(CameraPlace camera);
/// "Sfx" (the sound service, which starts the music or stops it), "ButtonSound" (the
/// click) and "OceanAmbience".
std::vector<Json> SoundObjects(bool playBgMusic);

}  // namespace didud::menu_scenes
