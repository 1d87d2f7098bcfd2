#include "engine/platform/system_font.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <fontconfig/fontconfig.h>

namespace didud {

namespace {

// A file the text renderer reads: TrueType or OpenType, one face to the file.
bool Readable(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::error_code error;
  return (extension == ".ttf" || extension == ".otf") &&
         std::filesystem::is_regular_file(file, error);
}

// The bold sans-serif the system's font configuration picks; empty when it picks none the
// renderer reads.
std::string ConfiguredUiFont() {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return {};
  std::string path;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:bold"));
  if (pattern && FcConfigSubstitute(config, pattern, FcMatchPattern)) {
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
      FcChar8* file = nullptr;
      int index = 0;
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
          FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch && index == 0 &&
          Readable(reinterpret_cast<const char*>(file)))
        path = reinterpret_cast<const char*>(file);
      FcPatternDestroy(match);
    }
  }
  if (pattern) FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return path;
}

}  // namespace

std::string SystemUiFontPath() {
  if (std::string configured = ConfiguredUiFont(); !configured.empty()) return configured;
  // Where Debian's fonts-dejavu-core and other systems put DejaVu, for a system whose font
  // configuration finds nothing.
  constexpr const char* kFallbacks[] = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/TTF/DejaVuSans.ttf",
  };
  for (const char* path : kFallbacks)
    if (Readable(path)) return path;
  return {};
}

}  // namespace didud
