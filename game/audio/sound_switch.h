#pragma once
// The effects and music switches every screen with sound settings shows: a button whose
// picture says whether its switch ("Sfx" or "Mfx") is on, turned over by a click.

#include "engine/core/asset_ref.h"
#include "engine/core/handle.h"
#include "game/state/saved_progress.h"

namespace didud {

class Image;
class PrefsStore;

/// A switch's button and its two pictures, as the screen's own fields hold them.
struct SwitchButton {
  const Weak<Image>& button;
  const PictureRef& on;
  const PictureRef& off;
};

/// Shows the off picture when the switch is saved off (exactly 1); the scene's picture stands
/// for everything else.
void ShowIfOff(const PrefsStore& prefs, const PrefKey& soundSwitch, const SwitchButton& button);
/// Turns the switch over, saves it and shows its new picture; true when it is now on.
bool FlipSwitch(PrefsStore& prefs, const PrefKey& soundSwitch, const SwitchButton& button);

}  // namespace didud
