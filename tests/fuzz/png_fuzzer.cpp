// PNG pictures: the packaged-picture check the frame-sequence player and the texture store
// make, then the decoding the texture store does with stb_image. The decoder is compiled in here,
// from the same header, so the fuzzer sees inside it.

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

#include "engine/device/packaged_picture.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The texture store decodes only what this check lets through.
  if (!didud::FetchPackagedPicture(didud::fuzz::AsFile(data, size, ".png")).ok) return 0;
  int width = 0, height = 0, channels = 0;
  stbi_set_flip_vertically_on_load(1);
  if (unsigned char* pixels =
          stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, 4)) {
    stbi_image_free(pixels);
  }
  return 0;
}
