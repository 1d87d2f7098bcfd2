#pragma once
// Formats "{}" placeholders in order, the way log lines and error messages are written
// throughout the engine (the standard library of our compiler has no <format> yet).

#include <sstream>
#include <string>
#include <string_view>

namespace didud {

namespace detail {
inline void FormatRest(std::ostringstream& out, std::string_view pattern) {
  out << pattern;
}

template <class First, class... Rest>
void FormatRest(std::ostringstream& out, std::string_view pattern, const First& first,
                const Rest&... rest) {
  size_t at = pattern.find("{}");
  if (at == std::string_view::npos) {
    out << pattern;
    return;
  }
  out << pattern.substr(0, at) << first;
  FormatRest(out, pattern.substr(at + 2), rest...);
}
}  // namespace detail

/// Replaces each "{}" in `pattern` with the next argument, streamed with operator<<.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  std::ostringstream out;
  detail::FormatRest(out, pattern, args...);
  return out.str();
}

}  // namespace didud
