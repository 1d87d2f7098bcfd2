#pragma once
// The pieces the level's UI is made of, on the 1280x720 canvas: switched-off objects,
// pictures, buttons and labels.

#include <string>

#include "tools/level_scene/scene_json.h"

namespace didud::level_scene {

inline constexpr Rgba kWhite{1, 1, 1, 1};
inline constexpr Rgba kGold{1, 0.86, 0.3, 1};

Json Hidden(Json object);
Json Picture(const std::string& name, Anchor anchor, Vec2 position, Vec2 size,
             const std::string& picture, bool raycastTarget = false, Rgba color = {});
/// A bar's fill, stretched over the hollow of the back it is a child of.
Json BarFill(const std::string& picture);
/// A picture that takes taps and makes the calls of `onClick`.
Json Button(const std::string& name, Anchor anchor, Vec2 position, Vec2 size,
            const std::string& picture, Json onClick = Json::array(), Rgba color = {});
Json TextObject(const std::string& name, Anchor anchor, Vec2 position, Vec2 size,
                const std::string& text, int fontSize, Rgba color = kWhite);

}  // namespace didud::level_scene
