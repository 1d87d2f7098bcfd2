#include "engine/platform/paths.h"

#include <cstdlib>

namespace didud {

std::string DefaultDataDir() {
  auto env = [](const char* name) -> std::string {
    const char* value = std::getenv(name);
    return value && *value ? value : "";
  };
  if (std::string dir = env("DIDUD_DATA_DIR"); !dir.empty()) return dir;
  if (std::string xdg = env("XDG_DATA_HOME"); !xdg.empty()) return xdg + "/didud";
  if (std::string home = env("HOME"); !home.empty()) return home + "/.local/share/didud";
  return "didud-data";
}

}  // namespace didud
