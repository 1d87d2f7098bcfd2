// The controls the F1 help and the start-up log show name the keys the settings put in
// force.

#include <gtest/gtest.h>

#include "app/controls.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"

namespace didud {
namespace {

TEST(ControlsTest, TheHelpShowsTheKeysInForce) {
  AppLog log;
  Settings settings;
  settings.Override("keys.Escape", "Backspace");
  settings.Override("keys.Return", "Return,KP Enter");
  const auto moved = app::Controls(KeyMap(settings, log));
  const auto plain = app::Controls(KeyMap());
  ASSERT_EQ(moved.size(), plain.size());
  for (size_t i = 0; i < moved.size(); ++i) {
    if (plain[i].keyboard == "Escape") {
      EXPECT_EQ(moved[i].keyboard, "Backspace") << moved[i].action;
    }
    if (moved[i].action == "press the highlighted button") {
      EXPECT_EQ(moved[i].keyboard, "Return or KP Enter or Space");
    }
  }
  EXPECT_EQ(plain[1].keyboard, "Up/Down") << "swim";
}

}  // namespace
}  // namespace didud
