/*
 * Walks the bytes once: the lead byte gives a sequence's length, each continuation byte adds six
 * bits, and the finished value is checked before it is kept.
 */
#include "utf8.h"

namespace didud {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}
}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    auto lead = static_cast<unsigned char>(text[i]);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    if (length == 1) {
      out.push_back(lead);
      ++i;
      continue;
    }
    char32_t code = length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    bool ok = length > 0 && i + length <= text.size();
    for (int k = 1; ok && k < length; ++k) {
      auto byte = static_cast<unsigned char>(text[i + k]);
      ok = IsContinuation(byte);
      code = (code << 6) | (byte & 0x3F);
    }
    // Indexed by length: a value below its entry would have fitted in fewer bytes. C0 80 decodes
    // to 0, under 0x80, so it is refused.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    ok = ok && code >= kSmallest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    if (ok) {
      out.push_back(code);
      i += length;
    } else {
      out.push_back(kReplacement);
      // One byte only, whatever length the lead announced: E2 82 41 gives two U+FFFD, then "A".
      ++i;
    }
  }
  return out;
}

}  // namespace didud
