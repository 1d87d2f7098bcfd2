#pragma once
// Words in pictures, from the system's DejaVu Sans Bold, as distance shapes so that they
// take outlines and shadows like every other shape.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "tools/gen_pictures/sdf.h"

namespace didud::tools {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class Font {
 public:
  /// Reads the font file; Loaded() says whether that worked.
  explicit Font(const std::string& file);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  bool Loaded() const { return info_ != nullptr; }

  /// The words centred on `centre`, capitals `capHeight` pixels tall, shrunk to fit
  /// `maxWidth`. Outlines up to kMaxOutline pixels wide stay exact.
  Sdf Text(const std::string& words, glm::vec2 centre, float capHeight, float maxWidth) const;

  static constexpr float kMaxOutline = 14;

 private:
  std::vector<unsigned char> bytes_;
  struct Info;
  Info* info_ = nullptr;
};

}  // namespace didud::tools
