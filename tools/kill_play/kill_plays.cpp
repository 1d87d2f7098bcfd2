#include "tools/kill_play/kill_plays.h"

#include <random>

#include "engine/core/format.h"
#include "engine/prefs/prefs_store.h"
#include "game/state/saved_progress.h"

namespace didud::kill {

namespace {

// The menu as a player finds it: loaded, its greeting done (the day has not changed, so there is
// no bonus to close).
constexpr const char* kMenu = "load MainMenu\nwait 1.6\n";

// Opens the settings fold, taps a switch, folds it again.
std::string Switch(const char* button) {
  return Format(
      "{}click SettingsButton\nwait 0.8\nclick {}\nwait 0.1\nclick SettingsButton\nwait 0.8\n",
      kMenu, button);
}

// A new day: the menu pays the bonus a second in (one batch with the day it was paid on), and
// its dialog, once slid in, is closed with its button.
std::string NewDay(const PrefsStore& prefs) {
  int day = saved::Read(prefs, saved::kDay) % 28 + 1;
  return Format(
      "date 2026-02-{}{}\nload MainMenu\nwait 2.5\nexpect pref Day {}\n"
      "click /Canvas/DailyBonusDialog/Dialog/ShowDidudButton\nwait 1.0\n",
      day < 10 ? "0" : "", day, day);
}

// Level 2, won the quick way: the shark put at the chest, whose touch ends the level; the level
// complete dialog stores the reward, the rating and the unlock in one batch. Back in the menu,
// the rate prompt a level leaves behind is closed with its button once it is in. Each play
// checks it did what it is for, so a screen that changed under it fails the test rather than
// quietly making the plays write nothing.
std::string WinLevel() {
  return "set-state levelNum 2\nset-state selectedDidud 0\nload Level\nframes 1\nwait 3.4\n"
         "click EmptyAreaButton\nclick EmptyAreaButton\nclick OkButton\nteleport Didud Chest\n"
         "until active LevelCompleteDialog true\nwait 4.0\nload MainMenu\nwait 5.0\n"
         "click /Canvas/RateDialog/Dialog/NotNowButton\nwait 1.0\n";
}

// The Bronze shark bought with coins given for it: the price off and the shark owned, in one
// batch. It is locked again first, so every purchase buys it anew. Each write of the script's own
// gets a frame to itself, so a kill cannot fall between two of them unseen. The purchase's
// confirmation slides up from below the screen before it can be tapped.
std::string BuyShark(const PrefsStore& prefs) {
  return Format(
      "del-pref \"Didud Unlocked2\"\nframes 1\nset-pref Coins {}\nframes 1\n"
      "load SelectionScene\nframes 1\nclick NextButton\nwait 1.6\nclick UnlockDidudButton\nwait 1\n"
      "click UnlockDidudButton2\nwait 0.3\nexpect pref \"Didud Unlocked2\" 1\n",
      saved::Read(prefs, saved::kCoins) % 100000 + 1820);
}

}  // namespace

std::string StartScript(const PrefsStore& prefs) {
  // A new player's first menu greets with the first-run reward and the next visit with the
  // day's bonus; a returning player's with the bonus alone. Both are closed before the plays,
  // whose taps must find the menu uncovered.
  std::string script = NewDay(prefs);
  if (saved::Read(prefs, saved::kNewUser) == 0)
    script += "load MainMenu\nwait 1.3\nkey Escape\nwait 0.2\n";
  return script;
}

std::string PlayScript(uint64_t seed, long n, const PrefsStore& prefs) {
  std::mt19937_64 pick(seed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(n));
  switch (pick() % 8) {
    case 0:
      return NewDay(prefs);
    case 1:
    case 2:
      return Switch("SfxButton");
    case 3:
      return Switch("MfxButton");
    case 4:
    case 5:
      return WinLevel();
    default:
      return BuyShark(prefs);
  }
}

std::string ProgressLine(const PrefsStore& prefs) {
  std::string line;
  for (const std::string& key : prefs.Keys()) {
    if (!line.empty()) line += '\t';
    line += Format("{}={}", key, prefs.GetInt(key));
  }
  return line;
}

}  // namespace didud::kill
