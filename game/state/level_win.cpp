/*
 * Reads the stored progress, works out what the win changes, and only then writes, so each
 * comparison is made against the values from before the win.
 */
#include "game/state/level_win.h"

#include <algorithm>
#include <string>

#include "engine/prefs/prefs_store.h"
#include "game/state/saved_progress.h"

namespace didud::saved {

int ReadLevelStars(const PrefsStore& store, int level) {
  return std::clamp(store.GetInt(LevelStarsKey(level), kLevelStarsFallback), 0, kMaxStars);
}

int ReadUnlockedLevels(const PrefsStore& store) {
  return std::clamp(Read(store, kUnlockedLevels), 1, kMaxUnlockedLevels);
}

int RecordLevelWon(PrefsStore& store, int level, int coinReward, int stars) {
  const int total = AddCoins(Read(store, kCoins), coinReward);
  const bool betterRating = stars > ReadLevelStars(store, level);
  // Winning level 10 with 10 unlocked gives 11 > 10 and stores 11; replaying level 3 gives 4 > 10
  // and leaves the key alone.
  const bool furtherUnlock = level + 1 > ReadUnlockedLevels(store);
  store.Batch([&](PrefsBatch& batch) {
    batch.SetInt(kCoins.name, total);
    if (betterRating) batch.SetInt(LevelStarsKey(level), stars);
    batch.SetInt(kFirstTimeGamePlayAd.name, 1);
    if (furtherUnlock) batch.SetInt(kUnlockedLevels.name, level + 1);
  });
  return Read(store, kCoins);
}

}  // namespace didud::saved
