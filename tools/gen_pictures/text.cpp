/*
 * Turns a string into one distance shape. The constructor reads and parses the font file; Text
 * places the pens, has stb_truetype make a distance bitmap for each letter and merges them into
 * one TextField. The returned Sdf samples that grid and shares its ownership, so it can outlive
 * the Font. Text dereferences `info_`, so call it only when Loaded() is true.
 */
#include "tools/gen_pictures/text.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>

#include <stb/stb_truetype.h>
#include <glm/common.hpp>

namespace didud::tools {

struct Font::Info {
  stbtt_fontinfo font;
};

Font::Font(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (bytes_.empty()) return;
  auto info = std::make_unique<Info>();
  // stb_truetype keeps a pointer into `bytes_`, so that buffer must stay unchanged while `info_`
  // is in use. On failure the unique_ptr frees the Info and `info_` stays null.
  if (stbtt_InitFont(&info->font, bytes_.data(), stbtt_GetFontOffsetForIndex(bytes_.data(), 0)))
    info_ = info.release();
}

Font::~Font() {
  delete info_;
}

namespace {

// The words' distances on a grid of their own, one sample a pixel.
struct TextField {
  glm::vec2 origin{0};  // where sample (0, 0) sits in the picture
  int width = 0, height = 0;
  std::vector<float> distance;

  float At(glm::vec2 p) const {
    // Samples sit at pixel centres, hence the half.
    const glm::vec2 q = p - origin - 0.5f;
    const float outside = Font::kMaxOutline + 2;
    // The blend reads one sample to the right and one below, so the far edges count as outside.
    if (q.x < 0 || q.y < 0 || q.x >= float(width - 1) || q.y >= float(height - 1)) return outside;
    const int x = int(q.x), y = int(q.y);
    const float tx = q.x - float(x), ty = q.y - float(y);
    auto d = [&](int dx, int dy) {
      return distance[size_t(y + dy) * size_t(width) + size_t(x + dx)];
    };
    return (d(0, 0) * (1 - tx) + d(1, 0) * tx) * (1 - ty) +
           (d(0, 1) * (1 - tx) + d(1, 1) * tx) * ty;
  }
};

// Where each letter's pen stands, and after the last the whole width.
std::vector<float> PenPositions(const stbtt_fontinfo& font, const std::string& words, float scale) {
  std::vector<float> pens = {0};
  for (size_t i = 0; i < words.size(); ++i) {
    int step, bearing;
    stbtt_GetCodepointHMetrics(&font, words[i], &step, &bearing);
    float next = pens.back() + float(step) * scale;
    if (i + 1 < words.size())
      next += float(stbtt_GetCodepointKernAdvance(&font, words[i], words[i + 1])) * scale;
    pens.push_back(next);
  }
  return pens;
}

}  // namespace

Sdf Font::Text(const std::string& words, glm::vec2 centre, float capHeight, float maxWidth) const {
  const stbtt_fontinfo& font = info_->font;
  // DejaVu's capitals stand at 0.73 of its em.
  float scale = stbtt_ScaleForMappingEmToPixels(&font, capHeight / 0.73f);
  std::vector<float> pens = PenPositions(font, words, scale);
  if (pens.back() > maxWidth) {
    // Advances and kerning scale linearly, so nothing is measured again: 500 px into 400
    // multiplies everything by 0.8.
    const float shrink = maxWidth / pens.back();
    scale *= shrink;
    capHeight *= shrink;
    for (float& pen : pens) pen *= shrink;
  }
  const float width = pens.back();

  const int pad = int(kMaxOutline) + 2;
  auto field = std::make_shared<TextField>();
  // Floored to whole pixels, so the int casts of the origin below lose nothing.
  field->origin = glm::floor(centre - glm::vec2(width / 2, capHeight * 0.8f)) - float(pad);
  field->width = int(width) + 2 * pad + 2;
  field->height = int(capHeight * 1.6f) + 2 * pad + 2;
  field->distance.assign(size_t(field->width) * size_t(field->height), float(pad));
  const glm::vec2 baseline(centre.x - width / 2, centre.y + capHeight / 2);
  // With a pad of 16 this is 8 levels a pixel: 128 is the edge, 0 is 16 px outside and 255 nearly
  // 16 px inside.
  const float perLevel = 128.0f / float(pad);
  for (size_t i = 0; i < words.size(); ++i) {
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf =
        stbtt_GetCodepointSDF(&font, scale, words[i], pad, 128, perLevel, &w, &h, &xoff, &yoff);
    if (!sdf) continue;  // a space
    // Each letter lands on a whole pixel; the pen's fraction, under a pixel, is let go.
    const int left = int(std::floor(baseline.x + pens[i])) + xoff - int(field->origin.x);
    const int top = int(std::floor(baseline.y)) + yoff - int(field->origin.y);
    for (int gy = 0; gy < h; ++gy)
      for (int gx = 0; gx < w; ++gx) {
        const int fx = left + gx, fy = top + gy;
        if (fx < 0 || fy < 0 || fx >= field->width || fy >= field->height) continue;
        float& d = field->distance[size_t(fy) * size_t(field->width) + size_t(fx)];
        // The padded bitmaps of neighbours overlap; keeping the smaller distance gives the union
        // of the letters.
        d = std::min(d, (128.0f - float(sdf[gy * w + gx])) / perLevel);
      }
    stbtt_FreeSDF(sdf, nullptr);
  }
  return [field](glm::vec2 p) { return field->At(p); };
}

}  // namespace didud::tools
