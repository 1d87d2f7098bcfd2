/*
 * Builds the list of controls afresh at each call: all rows but the first ask the KeyMap for their
 * keyboard text, while the touch and gamepad texts are fixed.
 */
#include "app/controls.h"

#include <string>

namespace didud::app {

std::vector<ControlHelp> Controls(const KeyMap& keys) {
  auto key = [&keys](const char* name) { return keys.Describe(name); };
  // Joined once, in the order left, right, up, down: keys described as A, D, W and S would show as
  // A/D/W/S.
  const std::string arrows = key("Left") + "/" + key("Right") + "/" + key("Up") + "/" + key("Down");
  return {
      // By their place on the keyboard, not by the settings.
      {"turn and climb", "W/A/S/D", "drag the on-screen stick", "left stick"},
      {"swim", key("Up") + "/" + key("Down"), "hold the swim button", "right trigger"},
      {"attack", key("Space"), "the attack button", "south button (A)"},
      {"pause and resume", key("Escape"), "", "east button (B)"},
      {"move between a dialog's buttons", arrows, "", "d-pad or left stick"},
      {"press the highlighted button", key("Return") + " or " + key("Space"), "tap it",
       "south button (A)"},
      {"a screen's or dialog's back key", key("Escape"), "", "east button (B)"},
      {"cycle the cameras", key("c"), "", ""},
      {"fullscreen", key("F11"), "", ""},
      {"this help", key("F1"), "", ""},
      {"the objects and their fields", key("F2"), "", ""},
      {"frame rate and timings", key("F3"), "", ""},
  };
}

}  // namespace didud::app
