/*
 * Maps a text's alignment name to its enum value through a fixed table. The name is parsed on each
 * read, so a change takes effect at once, while the check that logs an unknown name runs only on
 * creation.
 */
#include "engine/ui/text.h"

#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace didud {

namespace {
constexpr std::pair<std::string_view, TextAlignment> kAlignments[] = {
    {"TopLeft", TextAlignment::TopLeft},         {"Top", TextAlignment::Top},
    {"TopRight", TextAlignment::TopRight},       {"Left", TextAlignment::Left},
    {"Center", TextAlignment::Center},           {"Right", TextAlignment::Right},
    {"BottomLeft", TextAlignment::BottomLeft},   {"Bottom", TextAlignment::Bottom},
    {"BottomRight", TextAlignment::BottomRight},
};

// The match is exact and case-sensitive: "TopLeft" is found, "topleft" is not.
std::optional<TextAlignment> ParseAlignment(std::string_view name) {
  for (const auto& [known, value] : kAlignments)
    if (known == name) return value;
  return std::nullopt;
}
}  // namespace

void Text::Describe(TypeBuilder<Text>& type) {
  type.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("color", &Text::color)
      .Field("alignment", &Text::alignment);
}

TextAlignment Text::Alignment() const {
  // A bad name set after creation also ends up here as Center, without a log line.
  return ParseAlignment(alignment).value_or(TextAlignment::Center);
}

void Text::OnCreated() {
  // The field keeps the bad name; only the value read from it falls back.
  if (!ParseAlignment(alignment))
    GetRuntime().Log().Error("{}: Text.alignment: \"{}\" is no alignment; Center is used",
                             Owner().Path(), alignment);
}

}  // namespace didud
