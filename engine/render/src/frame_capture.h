#pragma once
// Pictures of the finished frame: the framebuffer read back and written as PNG.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace didud {

/// The bound framebuffer's RGBA pixels, top row first (GL counts rows from the bottom),
/// alpha forced opaque: blending leaves it meaningless.
std::vector<unsigned char> ReadFramePixels(glm::ivec2 size);

/// Writes RGBA pixels, top row first, as a PNG file; false with `error` naming the file.
bool WritePng(const std::string& path, const std::vector<unsigned char>& rgba, glm::ivec2 size,
              std::string& error);

}  // namespace didud
