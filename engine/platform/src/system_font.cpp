#include "engine/platform/system_font.h"

#include <filesystem>

namespace didud {

std::string SystemUiFontPath() {
  // Debian's fonts-dejavu-core puts them here; other systems have them by other names.
  constexpr const char* kCandidates[] = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/TTF/DejaVuSans.ttf",
  };
  for (const char* path : kCandidates) {
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) return path;
  }
  return {};
}

}  // namespace didud
