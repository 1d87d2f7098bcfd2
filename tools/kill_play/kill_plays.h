#pragma once
// What the kill test has the game do: short scenario scripts played through the game's own
// screens, each writing saved progress the way a player's taps do (the sound switches, one
// write each; the daily bonus, a won level and a purchase, one batch each). The same seed, play
// number and progress always give the same script, so a play killed half way can be played
// again to see what it wrote.

#include <cstdint>
#include <string>

namespace didud {
class PrefsStore;
}  // namespace didud

namespace didud::kill {

/// What the player does first, each time it starts: opens the menu on a new day and closes
/// the bonus dialog, so the switches are free to tap.
std::string StartScript(const PrefsStore& prefs);

/// The script of play `n`, for the progress as it stands before it.
std::string PlayScript(uint64_t seed, long n, const PrefsStore& prefs);

/// Every key and value, one "key=value" after another, tab-separated, sorted by key: two
/// states are the same progress exactly when their lines are equal.
std::string ProgressLine(const PrefsStore& prefs);

}  // namespace didud::kill
