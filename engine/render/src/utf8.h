#pragma once
// UTF-8 text as code points, for laying out labels.

#include <string>
#include <string_view>

namespace didud {

/// The code points of `text`; a malformed or overlong sequence, a surrogate or a value past
/// U+10FFFF reads as one U+FFFD per bad byte, so a broken label still shows where it broke.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace didud
