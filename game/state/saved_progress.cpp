#include "game/state/saved_progress.h"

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

}  // namespace didud::saved
