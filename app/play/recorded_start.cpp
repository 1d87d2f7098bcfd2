/*
 * Recovers a recording's scene and seed from the first command alone; an empty script or any other
 * first command gives no start.
 */
#include "app/play/recorded_start.h"

#include <cstdlib>

namespace didud::app {

std::optional<RecordedStart> ReadRecordedStart(const scenario::Script& script) {
  if (script.commands.empty() || script.commands[0].Name() != "start") return std::nullopt;
  // The parser has checked the line.
  const scenario::Command& start = script.commands[0];
  return RecordedStart{.scene = start.Arg(0).text,
                       .seed = std::strtoull(start.Arg(1).text.c_str(), nullptr, 10)};
}

}  // namespace didud::app
