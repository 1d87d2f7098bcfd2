// What a won level stores: the reward on every win, ratings and unlocks that only go up,
// and damaged values read as the nearest sensible ones.

#include <climits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/prefs_store.h"
#include "engine/runtime/headless_runtime.h"
#include "game/state/level_win.h"
#include "game/state/saved_progress.h"

namespace didud {
namespace {

// Each case stores a state, records one win through RecordLevelWon, then checks the raw values and
// the clamped readers.
TEST(LevelWinTest, PaysEveryWinAndNeverLowersARatingOrAnUnlock) {
  struct Case {
    const char* what;
    // Absent is kept apart from a stored 0, since a new player has no keys at all.
    std::optional<int> coins, stars, unlocked;  // stored before; none: absent
    int level, reward, rating;
    // Raw means unclamped: a stored rating of 9 stays 9, because the new 3 does not beat it.
    int wantCoins, wantStars, wantUnlocked;  // raw values stored after
  };
  // The replay won less well: 200 + 300 = 500 coins, the rating stays 3 over 2, and level 3 would
  // unlock only 4, so 7 stays. In the last case the sum would overflow an int, so the balance
  // stops at INT_MAX.
  const Case cases[] = {
      {"a first win", {}, {}, {}, 1, 100, 3, 100, 3, 2},
      {"a replay won less well", 200, 3, 7, 3, 300, 2, 500, 3, 7},
      {"a replay won better", 0, 1, 4, 3, 300, 2, 300, 2, 4},
      {"the last unlocked level", 10, {}, 7, 7, 50, 1, 60, 1, 8},
      {"level 10 opens the free mode's number", 0, {}, 10, 10, 500, 3, 500, 3, 11},
      {"a damaged rating above 3 counts as 3", 0, 9, 4, 3, 10, 3, 10, 9, 4},
      {"a damaged rating below 0 counts as 0", 0, -4, 4, 3, 10, 1, 10, 1, 4},
      {"a damaged unlock of 0 counts as 1", 0, {}, 0, 1, 10, 3, 10, 3, 2},
      {"a damaged unlock past 11 counts as 11", 0, {}, 99, 10, 10, 3, 10, 3, 99},
      {"a balance at the top stays there", INT_MAX - 5, {}, {}, 2, 100, 3, INT_MAX, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new runtime for each case, so no stored value carries over.
    HeadlessRuntime rt;
    PrefsStore& store = rt.Prefs();
    const std::string starsKey = saved::LevelStarsKey(c.level);
    if (c.coins) store.SetInt("Coins", *c.coins);
    if (c.stars) store.SetInt(starsKey, *c.stars);
    if (c.unlocked) store.SetInt("Unlocked Levels", *c.unlocked);
    // The returned balance must equal the stored one.
    EXPECT_EQ(saved::RecordLevelWon(store, c.level, c.reward, c.rating), c.wantCoins);
    EXPECT_EQ(store.GetInt("Coins"), c.wantCoins);
    EXPECT_EQ(store.GetInt(starsKey), c.wantStars);
    EXPECT_EQ(store.GetInt("FirstTimeGamePlayAd"), 1);
    EXPECT_EQ(store.GetInt("Unlocked Levels"), c.wantUnlocked);
    // The readers must stay in range even where the raw value is still 9 or 99.
    EXPECT_GE(saved::ReadLevelStars(store, c.level), 0);
    EXPECT_LE(saved::ReadLevelStars(store, c.level), saved::kMaxStars);
    EXPECT_LE(saved::ReadUnlockedLevels(store), saved::kMaxUnlockedLevels);
  }
}

}  // namespace
}  // namespace didud
