#pragma once
// Every key of the saved progress, with the value readers assume while it is absent.
// All values are 32-bit integers in the PrefsStore; keys are case-sensitive and some
// contain spaces.

#include <string>
#include <string_view>

namespace didud {

class PrefsStore;

struct PrefKey {
  std::string_view name;
  int fallback;  ///< what every reader uses while the key has never been written
};

namespace saved {

inline constexpr PrefKey kCoins{"Coins", 0};
/// Highest level number that may be played.
inline constexpr PrefKey kUnlockedLevels{"Unlocked Levels", 1};
/// Index of the shark last taken into play.
inline constexpr PrefKey kDidud{"Didud", 0};
/// Sound effects: 0 on, 1 off. Only 0 and 1 are written; effects play only at 0.
inline constexpr PrefKey kSfx{"Sfx", 0};
/// Music: 0 on, 1 off.
inline constexpr PrefKey kMfx{"Mfx", 0};
/// 0 on the first run, when the main menu gives the first-run reward.
inline constexpr PrefKey kNewUser{"New User", 0};
/// Day of the month of the last daily bonus.
inline constexpr PrefKey kDay{"Day", 0};
inline constexpr PrefKey kFirstTime{"FirstTime", 0};
inline constexpr PrefKey kFirstTimeGamePlayAd{"FirstTimeGamePlayAd", 0};
inline constexpr PrefKey kRateCount{"RateCount", 0};
inline constexpr PrefKey kDidRate{"DidRate", 0};
/// Which interstitial is served next: 1 or 2.
inline constexpr PrefKey kAdCount{"Ad Count", 1};
/// Index of the promotion banner the loading screen shows next.
inline constexpr PrefKey kLoadingBanner{"Loading Banner", 0};
/// Number of the next developer screenshot file.
inline constexpr PrefKey kImgNum{"Img Num", 1};

/// Best star rating of a level: "Level3Stars" for level 3; absent reads 0.
std::string LevelStarsKey(int level);
inline constexpr int kLevelStarsFallback = 0;
/// Ownership of shark N = index + 1: "Didud Unlocked3"; absent reads 0.
std::string DidudUnlockedKey(int n);
inline constexpr int kDidudUnlockedFallback = 0;

int Read(const PrefsStore& store, const PrefKey& key);
void Write(PrefsStore& store, const PrefKey& key, int value);

// The three tests the sound switches are read with; a value other than 0 and 1 (never
// written by the game) falls differently under each, so each caller keeps its own.
/// Effects are on: "Sfx" is exactly 0 at the moment a sound would play.
bool EffectsOn(const PrefsStore& store);
/// A switch ("Sfx" or "Mfx") shows and toggles as off: exactly 1, as the toggles write.
bool SwitchedOff(const PrefsStore& store, const PrefKey& soundSwitch);
/// Music is off: "Mfx" is anything but 0.
bool MusicOff(const PrefsStore& store);

/// The coin balance after adding `amount` (spending when negative), held within the
/// store's 32-bit range rather than wrapping to a negative balance. Every writer of
/// "Coins" adds through one of these two.
int AddCoins(int balance, int amount);
/// Adds to the saved balance at once.
void AddCoins(PrefsStore& store, int amount);

}  // namespace saved
}  // namespace didud
