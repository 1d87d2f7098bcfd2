#pragma once
// The pieces every menu screen is made of, on a 1280x720 canvas: pictures, buttons wired
// to a component's handler, labels, dialogs, and what lets keys and a gamepad work them.
// Children draw after their parents, so what comes later in a list lies on top.

#include <string>

#include "tools/level_scene/scene_json.h"
#include "tools/level_scene/ui_parts.h"

namespace didud::menu_scenes {

// The level's pieces (Hidden, Picture, Button, TextObject, kWhite, kGold) and these.
using namespace level_scene;

/// Where a screen's header row (its title, back button and balance) hangs from the top
/// edge: below the strip that the ad banner takes along the top, up to 80 px high, so the
/// banner covers neither the title nor a button.
inline constexpr double kHeaderY = -135;

/// A Button that calls `method` of the `component` on the object at `target`, with `arg`
/// when it is not null; with an empty method it calls nothing (the handler is wired at run
/// time).
Json Button(const std::string& name, Anchor anchor, Vec2 position, Vec2 size,
            const std::string& picture, const std::string& target, const std::string& component,
            const std::string& method, const Json& arg = nullptr);
/// A wide button (300x90) with its word in white on it.
Json WordButton(const std::string& name, Anchor anchor, Vec2 position, const std::string& picture,
                const std::string& word, const std::string& target, const std::string& component,
                const std::string& method);
/// Adds one more call to a button's list.
void AlsoCall(Json& button, const std::string& target, const std::string& component,
              const std::string& method);
/// The keys and a gamepad work the buttons under the object that has it, starting on the
/// one at `mainButton` (empty: the first there is); `onBack` is what the back key does
/// there (empty: the screen's own components hear the key).
Json FocusScope(const std::string& mainButton, Json onBack = Json::array());
/// Slides its object in along y (or x) to `shown` on each activation, and out to `hidden`,
/// switching it off, on "AnimateOut".
Json Slide(double shown, double hidden, double seconds, bool alongX = false);

/// A dialog, switched off: the dimmed screen (which takes the taps that miss the panel)
/// and a dark panel with its heading and words at `panelY`, for the caller to give its
/// buttons. The dialog itself sits at `y` (a dialog that slides in starts away).
Json Dialog(const std::string& name, const std::string& heading, const std::string& words,
            double panelY = 0, double y = 0);
/// The panel of a Dialog.
Json& PanelOf(Json& dialog);
/// The rate prompt's kind of dialog at `path` (its panel comes up from below the screen):
/// the caller gives it its buttons, wired to RateScript on it, and its focus.
Json Prompt(const std::string& path, const std::string& heading, const std::string& words);

/// The rate prompt, "/Canvas/RateDialog": Rate and Not now, Rate focused; `onBack` is what
/// the back key does while it is up.
Json RatePrompt(Json onBack = Json::array());

/// The root of a screen's UI, scaled from the 1280x720 layout to the screen's height.
Json Canvas();

}  // namespace didud::menu_scenes
