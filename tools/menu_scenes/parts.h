#pragma once
// The builders of the menu scenes; menu_scenes.cpp puts them together.

#include "tools/menu_scenes/ui_parts.h"

namespace didud::menu_scenes {

/// The start-up splash, which hands over to the main menu.
Json StartUpScene();
/// The loading screen: promotion banner, tip and progress bar.
Json LoadingScene();

}  // namespace didud::menu_scenes
