#pragma once
// A picture's PNG file decoded into RGBA8 texels, rows bottom to top as GL reads them.
// Touches no GL and nothing shared, so pictures decode on any thread, side by side.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace didud {

/// Frees texels the decoder made.
void FreeDecodedPixels(void* pixels);

struct DecodedPicture {
  std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, FreeDecodedPixels};
  glm::ivec2 size{0};
  std::string error;  ///< when there are no pixels: "FILE: what is wrong"
};

DecodedPicture DecodePicture(const std::string& file);
/// One result per file, in order; this thread decodes beside one helper per other core.
/// An empty file name gives an empty result.
std::vector<DecodedPicture> DecodePictures(const std::vector<std::string>& files);

}  // namespace didud
