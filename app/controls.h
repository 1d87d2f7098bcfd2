#pragma once
// The game's controls, as README.md's Controls table lists them: the F1 help and the log
// line at start-up both read this table.

#include "engine/render/controls_help.h"

namespace didud::app {

inline constexpr ControlHelp kControls[] = {
    {"turn and climb", "W/A/S/D", "drag the on-screen stick", "left stick"},
    {"swim", "Up/Down arrows", "hold the swim button", "right trigger"},
    {"attack", "Space", "the attack button", "south button (A)"},
    {"pause and resume", "Escape", "", ""},
    {"cycle the cameras", "c", "", ""},
    {"fullscreen", "F11", "", ""},
    {"this help", "F1", "", ""},
    {"the objects and their fields", "F2", "", ""},
    {"frame rate and timings", "F3", "", ""},
};

}  // namespace didud::app
