#pragma once
// Pictures packaged with the game that a component reads by their location (the frames of
// a short video), fetched one at a time as a web-fetch facility would: each fetch either
// finds a PNG picture or reports an error text. On the desktop the package is the file
// system.

#include <string>

namespace didud {

struct PictureFetch {
  bool ok = false;
  std::string error;  ///< when not ok: "LOCATION: what is wrong"
  int width = 0;      ///< pixels, from the picture's header
  int height = 0;
};

/// Pictures wider or taller than this are refused: no texture holds them, and decoding one
/// would take gigabytes.
inline constexpr int kMaxPictureSide = 8192;

/// Reads the file at `location` and checks that it holds a PNG picture: the signature, a
/// header with a size of at most kMaxPictureSide each way, and chunks that all lie inside the
/// file up to the last. The pixels are left for whoever draws it.
PictureFetch FetchPackagedPicture(const std::string& location);

}  // namespace didud
