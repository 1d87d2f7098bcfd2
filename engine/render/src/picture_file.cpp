#include "engine/render/picture_file.h"

#include <stb_image.h>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

#include "engine/device/packaged_picture.h"

namespace didud {

void FreeDecodedPixels(void* pixels) {
  stbi_image_free(pixels);
}

DecodedPicture DecodePicture(const std::string& file) {
  DecodedPicture decoded;
  // Checked before stb_image sees it: it decodes any format it knows, at any size it is told.
  if (PictureFetch header = FetchPackagedPicture(file); !header.ok) {
    decoded.error = header.error;
    return decoded;
  }
  // The flag is this thread's own, as the decoding is.
  stbi_set_flip_vertically_on_load_thread(1);
  int width = 0, height = 0, channels = 0;
  decoded.pixels.reset(stbi_load(file.c_str(), &width, &height, &channels, 4));
  if (decoded.pixels)
    decoded.size = {width, height};
  else
    decoded.error = file + ": " + stbi_failure_reason();
  return decoded;
}

std::vector<DecodedPicture> DecodePictures(const std::vector<std::string>& files) {
  std::vector<DecodedPicture> decoded(files.size());
  if (files.empty()) return decoded;
  std::atomic<size_t> next{0};
  auto decodeRest = [&] {
    for (size_t i; (i = next++) < files.size();)
      if (!files[i].empty()) decoded[i] = DecodePicture(files[i]);
  };
  {
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::jthread> helpers;
    try {
      while (helpers.size() + 1 < std::min(files.size(), cores)) helpers.emplace_back(decodeRest);
    } catch (const std::system_error&) {
      // No more threads to be had: those already started, and this one, decode the rest.
    }
    decodeRest();
  }  // the helpers have finished
  return decoded;
}

}  // namespace didud
