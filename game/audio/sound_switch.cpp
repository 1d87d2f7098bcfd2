#include "game/audio/sound_switch.h"

#include "engine/ui/image.h"

namespace didud {

namespace {
void Show(const Weak<Image>& button, const PictureRef& picture) {
  if (Image* image = button.Get()) image->SetPicture(picture);
}
}  // namespace

void ShowIfOff(const PrefsStore& prefs, const PrefKey& soundSwitch, const SwitchButton& button) {
  if (saved::SwitchedOff(prefs, soundSwitch)) Show(button.button, button.off);
}

bool FlipSwitch(PrefsStore& prefs, const PrefKey& soundSwitch, const SwitchButton& button) {
  // Compared with 1 exactly: a stray 2 counts as on and is turned off.
  const bool on = saved::SwitchedOff(prefs, soundSwitch);
  saved::Write(prefs, soundSwitch, on ? 0 : 1);
  Show(button.button, on ? button.on : button.off);
  return on;
}

}  // namespace didud
