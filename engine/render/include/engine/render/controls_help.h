#pragma once
// The controls as a table the app writes once at start-up: the help overlay shows it and
// the log states it, so the two never disagree.

#include <string>
#include <string_view>

namespace didud {

/// One thing the player can do and the ways to do it; empty: no way on that device.
struct ControlHelp {
  std::string action;    ///< "swim"
  std::string keyboard;  ///< "Up/Down arrows", with the keys the settings put in force
  std::string pointer;   ///< mouse or finger: "hold the swim button"
  std::string gamepad;   ///< "right trigger"
};

/// "controls: swim: Up/Down arrows, hold the swim button, right trigger" for the log.
std::string ControlHelpLine(const ControlHelp& control);

}  // namespace didud
