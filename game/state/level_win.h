#pragma once
// What a won level leaves in the saved progress: the level's coin reward paid on every win,
// its best star rating and the next level unlocked. The four keys change in one write, all
// or nothing, so a process killed while it is made never pays without unlocking.

namespace didud {

class PrefsStore;

namespace saved {

/// A level's rating runs 0 (never won) to 3.
inline constexpr int kMaxStars = 3;
/// "Unlocked Levels" runs 1 to 11, the free mode's number, which winning level 10 stores.
inline constexpr int kMaxUnlockedLevels = 11;

/// The stored rating of `level`; a damaged value outside 0..3 reads as the nearest of them.
int ReadLevelStars(const PrefsStore& store, int level);
/// The stored "Unlocked Levels"; a damaged value outside 1..11 reads as the nearest.
int ReadUnlockedLevels(const PrefsStore& store);

/// Adds `coinReward` to "Coins" (held within range, as AddCoins does), stores `stars` as the
/// level's rating unless the stored one is as good, "FirstTimeGamePlayAd" 1, and level + 1
/// as unlocked unless as much is already; one durable batch. Returns the coins now stored.
int RecordLevelWon(PrefsStore& store, int level, int coinReward, int stars);

}  // namespace saved
}  // namespace didud
