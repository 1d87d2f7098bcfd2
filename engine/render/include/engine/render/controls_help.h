#pragma once
// The controls as a table the app writes once: the help overlay shows it and the log
// states it, so the two never disagree.

#include <string>
#include <string_view>

namespace didud {

/// One thing the player can do and the ways to do it; empty: no way on that device. The
/// text is viewed, not copied: it lives in a constant table.
struct ControlHelp {
  std::string_view action;    ///< "swim"
  std::string_view keyboard;  ///< "Up/Down arrows"
  std::string_view pointer;   ///< mouse or finger: "hold the swim button"
  std::string_view gamepad;   ///< "right trigger"
};

/// "controls: swim: Up/Down arrows, hold the swim button, right trigger" for the log.
std::string ControlHelpLine(const ControlHelp& control);

}  // namespace didud
