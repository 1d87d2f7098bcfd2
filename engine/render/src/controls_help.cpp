/*
 * Builds a line such as "controls: jump: Space, A"; empty ways are skipped, and the comma comes
 * only after a written one.
 */
#include "engine/render/controls_help.h"

namespace didud {

std::string ControlHelpLine(const ControlHelp& control) {
  std::string line = "controls: ";
  line += control.action;
  line += ":";
  const char* separator = " ";
  for (std::string_view way : {control.keyboard, control.pointer, control.gamepad}) {
    if (way.empty()) continue;
    line += separator;
    line += way;
    separator = ", ";
  }
  return line;
}

}  // namespace didud
