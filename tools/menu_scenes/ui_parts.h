#pragma once
// The pieces every menu screen is made of, on a 1280x720 canvas: pictures, buttons wired
// to a component's handler, labels, and the screen-filling background. Children draw after
// their parents, so what comes later in a list lies on top.

#include <string>

#include "tools/level_scene/scene_json.h"

namespace didud::menu_scenes {

using namespace level_scene;

inline constexpr Rgba kWhite{1, 1, 1, 1};

Json Hidden(Json object);
Json Picture(const std::string& name, Anchor anchor, Vec2 position, Vec2 size,
             const std::string& picture, bool raycastTarget = false, Rgba color = {});
/// A picture that takes taps and calls `method` of the `component` on the object at
/// `target`, with `arg` when it is not null; with an empty method it calls nothing (the
/// handler is wired at run time).
Json Button(const std::string& name, Anchor anchor, Vec2 position, Vec2 size,
            const std::string& picture, const std::string& target, const std::string& component,
            const std::string& method, const Json& arg = nullptr);
Json TextObject(const std::string& name, Anchor anchor, Vec2 position, Vec2 size,
                const std::string& text, int fontSize, Rgba color = kWhite);
/// A dialog, switched off: the dimmed screen (which takes the taps that miss the panel) and
/// a panel with its heading and words, for the caller to give its buttons.
Json Dialog(const std::string& name, const std::string& heading, const std::string& words);
/// The panel of a Dialog.
Json& PanelOf(Json& dialog);
/// The root of a screen's UI, scaled from the 1280x720 layout to the screen's height.
Json Canvas();

}  // namespace didud::menu_scenes
