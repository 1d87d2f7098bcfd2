#pragma once
// The game's controls, as README.md's Controls table lists them, with the keyboard keys
// the settings file puts in force: the F1 help and the log lines at start-up both read it.

#include <vector>

#include "engine/input/key_map.h"
#include "engine/render/controls_help.h"

namespace didud::app {

std::vector<ControlHelp> Controls(const KeyMap& keys);

}  // namespace didud::app
