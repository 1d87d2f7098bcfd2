/*
 * Reads the framebuffer into memory the right way up, and writes such pixels to a PNG file. Both
 * work on rows of four bytes a pixel with no padding.
 */
#include "frame_capture.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cstring>

namespace didud {

std::vector<unsigned char> ReadFramePixels(glm::ivec2 size) {
  const size_t row = static_cast<size_t>(size.x) * 4;
  std::vector<unsigned char> bottomUp(row * static_cast<size_t>(size.y));
  // Whatever alignment was set before, rows must follow one another without gaps to fit the
  // buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<unsigned char> topDown(bottomUp.size());
  // With a height of 3, top row 0 is copied from GL's row 2.
  for (int y = 0; y < size.y; ++y)
    std::memcpy(&topDown[row * static_cast<size_t>(y)],
                &bottomUp[row * static_cast<size_t>(size.y - 1 - y)], row);
  for (size_t alpha = 3; alpha < topDown.size(); alpha += 4) topDown[alpha] = 255;
  return topDown;
}

bool WritePng(const std::string& path, const std::vector<unsigned char>& rgba, glm::ivec2 size,
              std::string& error) {
  // stb is given no buffer length, so the byte count must match the size.
  if (size.x <= 0 || size.y <= 0 ||
      rgba.size() != static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4) {
    error = path + ": no picture to write";
    return false;
  }
  if (!stbi_write_png(path.c_str(), size.x, size.y, 4, rgba.data(), size.x * 4)) {
    error = path + ": the PNG could not be written";
    return false;
  }
  return true;
}

}  // namespace didud
