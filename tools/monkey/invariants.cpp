/*
 * Watches the saved progress and the world from Draw, comparing each frame with what earlier
 * frames left in the fields. A broken rule is kept as text for the owner to read and does not stop
 * the game. The same pass counts wins and purchases by catching the frame on which a value
 * changes.
 */
#include "tools/monkey/invariants.h"

#include "engine/core/format.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "game/state/constansts.h"
#include "game/state/saved_progress.h"

namespace didud::monkey {

namespace {

constexpr int kLevels = 10;
constexpr int kSharks = 7;

// The objects of the world's top level, the scene's and those kept across scenes.
int CountRoots(const Runtime& runtime, bool (*fits)(const Object&)) {
  int count = 0;
  for (const auto* list : {&runtime.GetWorld().Roots(), &runtime.GetWorld().KeptAlive()}) {
    // Objects already marked for destruction are left out, so a duplicate that is on its way out
    // does not count.
    for (const auto& root : *list) count += root && !root->PendingDestroy() && fits(*root);
  }
  return count;
}

}  // namespace

// Draw goes through just the keys entered here, so a saved value that is to be watched must get
// its entry in this constructor.
Invariants::Invariants(Runtime& runtime) : runtime_(runtime) {
  highest_[std::string(saved::kUnlockedLevels.name)] = 0;
  for (int level = 1; level <= kLevels; ++level) highest_[saved::LevelStarsKey(level)] = 0;
  for (int shark = 1; shark <= kSharks; ++shark) highest_[saved::DidudUnlockedKey(shark)] = 0;
}

void Invariants::Fail(const std::string& what) {
  // Only the first failure is kept, so later ones that follow from it can't hide the cause.
  if (failure_.empty()) failure_ = Format("frame {}: {}", runtime_.Time().Frame(), what);
}

void Invariants::Draw() {
  const PrefsStore& prefs = runtime_.Prefs();
  if (int coins = prefs.GetInt(saved::kCoins.name); coins < 0) {
    Fail(Format("\"Coins\" is {}, below 0", coins));
  }
  for (auto& [key, highest] : highest_) {
    int now = prefs.GetInt(key);
    if (now < highest) Fail(Format("\"{}\" went down from {} to {}", key, highest, now));
    // A purchase is a shark's key rising from 0 for the first time; `highest` is then above 0, so
    // it counts once. Shark 1 is left out of the count.
    if (key.starts_with("Didud Unlocked") && key != saved::DidudUnlockedKey(1) && highest == 0 &&
        now > 0) {
      ++purchases_;
    }
    highest = std::max(highest, now);
  }
  // The flag can stay set for many frames; comparing it with the last frame's value counts one win
  // each time it turns on.
  if (Constansts::isLevelComplete && !won_) ++wins_;
  won_ = Constansts::isLevelComplete;

  // The pause slows the game to nearly nothing, also while its restart confirmation stands in
  // for it; nothing else may leave the game slowed.
  if (runtime_.Time().Scale() != 1 && !runtime_.Find("PauseDialog") &&
      !runtime_.Find("RestartDialog")) {
    Fail(Format("the time scale is {} with no pause showing", runtime_.Time().Scale()));
  }
  // The count stops at 2, so the checks below start on the second menu frame and then go on in
  // every scene.
  if (runtime_.SceneName() == "MainMenu" && menuFrames_ < 2) ++menuFrames_;
  if (menuFrames_ == 2) {
    int ads = CountRoots(runtime_, [](const Object& o) { return o.Name() == "AdsManager"; });
    if (ads != 1) Fail(Format("{} objects are named \"AdsManager\"", ads));
    int music = CountRoots(
        runtime_, [](const Object& o) { return o.Name() == "Music" || o.Tag() == "Music"; });
    if (music > 1) Fail(Format("{} objects are the music", music));
  }
}

}  // namespace didud::monkey
