/*
 * Reads and writes the store through PrefKey, so that a missing key gives the fallback declared
 * beside its name; the sound tests and the saved balance are built on this.
 */
#include "game/state/saved_progress.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/prefs/prefs_store.h"

namespace didud::saved {

std::string LevelStarsKey(int level) {
  return "Level" + std::to_string(level) + "Stars";
}

std::string DidudUnlockedKey(int n) {
  return "Didud Unlocked" + std::to_string(n);
}

int Read(const PrefsStore& store, const PrefKey& key) {
  return store.GetInt(key.name, key.fallback);
}

void Write(PrefsStore& store, const PrefKey& key, int value) {
  store.SetInt(key.name, value);
}

bool EffectsOn(const PrefsStore& store) {
  return Read(store, kSfx) == 0;
}

bool SwitchedOff(const PrefsStore& store, const PrefKey& soundSwitch) {
  return Read(store, soundSwitch) == 1;
}

bool MusicOff(const PrefsStore& store) {
  return Read(store, kMfx) != 0;
}

int AddCoins(int balance, int amount) {
  // Summed in 64 bits, since a 32-bit sum could overflow before the clamp: 2147483647 + 100 is
  // held at 2147483647.
  const int64_t sum = int64_t{balance} + amount;
  return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

void AddCoins(PrefsStore& store, int amount) {
  Write(store, kCoins, AddCoins(Read(store, kCoins), amount));
}

}  // namespace didud::saved
