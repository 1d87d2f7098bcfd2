// The settings file's "keys" section: which keyboard keys press which of the game's keys,
// and what the help says about them.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/input/key_map.h"

namespace didud {
namespace {

// Checks how a KeyMap built from settings entries turns a pressed key into the key the game reads,
// and a game key back into text for the help. Each test passes its entries through Map, which
// overrides them in a fresh Settings in the order given, then looks at the log to see whether an
// entry was refused.
KeyMap Map(std::vector<std::pair<std::string, std::string>> entries, AppLog& log) {
  Settings settings;
  for (auto& [key, value] : entries) settings.Override(key, value);
  return KeyMap(settings, log);
}

TEST(KeyMapTest, MovesTheGameKeysToTheKeysTheSettingsName) {
  AppLog log;
  log.SetSink(nullptr);
  KeyMap keys = Map({{"keys.Escape", "Backspace"},
                     {"keys.Return", "Return, KP Enter"},
                     {"keys.Space", "Space"},
                     {"links.store", "market://details?id=x"}},
                    log);
  struct Case {
    const char* pressed;
    const char* reads;
  };
  for (Case c : {Case{"Backspace", "Escape"}, Case{"BACKSPACE", "Escape"},
                 Case{"Escape", ""},  // moved away: no key at all
                 Case{"KP Enter", "Return"}, Case{"Return", "Return"}, Case{"Space", "Space"},
                 Case{"Left", "Left"}})  // named nowhere: itself
    EXPECT_EQ(keys.Logical(c.pressed), c.reads) << c.pressed;
  EXPECT_EQ(keys.Describe("Escape"), "Backspace");
  EXPECT_EQ(keys.Describe("Return"), "Return or KP Enter");
  EXPECT_EQ(keys.Describe("Left"), "Left");
  // The links.store entry lies outside the keys section and must be passed over without an error.
  EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST(KeyMapTest, AKeyClaimedTwiceOrAnEmptyListIsLoggedAndSkipped) {
  AppLog log;
  log.SetSink(nullptr);
  // Space loses only Backspace, which Escape holds, and still gets x. The list for c has nothing
  // between its blanks and comma, so c goes on pressing itself.
  KeyMap keys =
      Map({{"keys.Escape", "Backspace"}, {"keys.Space", "Backspace,x"}, {"keys.c", " , "}}, log);
  EXPECT_EQ(keys.Logical("Backspace"), "Escape");
  EXPECT_EQ(keys.Logical("x"), "Space");
  EXPECT_EQ(keys.Logical("c"), "c");
  EXPECT_TRUE(log.Contains("settings: 'keys.Space': \"Backspace\" already presses Escape"));
  EXPECT_TRUE(log.Contains("settings: 'keys.c'"));
}

}  // namespace
}  // namespace didud
