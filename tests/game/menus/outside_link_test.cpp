// The main menu's four outside links: each button opens the link the settings file holds
// for it, through the device; a link that is neither https nor the store's application
// page is refused with a log line.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/device/recording_device.h"
#include "engine/runtime/headless_runtime.h"
#include "engine/ui/button.h"
#include "game/state/constansts.h"
#include "support/all_types.h"

namespace didud {
namespace {

// Pairs a button's object name in the main menu with the settings key its link is read from. Both
// tests walk this one table, for the presses and for the log lines.
struct Link {
  const char* button;
  const char* setting;
};
// The order matters: Press clicks in it, and the opened links are compared as an ordered list.
constexpr Link kLinks[] = {{"FBLikedButton", "links.social"},
                           {"RateUsButton", "links.store"},
                           {"MoreAppsButton", "links.moreGames"},
                           {"PPButton", "links.privacyPolicy"}};

class OutsideLinkTest : public ::testing::Test {
 protected:
  void SetUp() override { Constansts::Reset(); }

  // The main menu with these settings, its buttons pressed through their wiring.
  std::vector<std::string> Press(std::vector<std::pair<std::string, std::string>> settings) {
    // The settings go in when the runtime is built, so each call makes a new one in place of the
    // last.
    rt = std::make_unique<HeadlessRuntime>(HeadlessDef{.registerTypes = test::RegisterAllTypes,
                                                       .settingOverrides = std::move(settings)});
    EXPECT_TRUE(rt->LoadSceneNow("MainMenu"));
    rt->Frames(1);
    for (const Link& link : kLinks) {
      Object* button = rt->Find(link.button);
      // EXPECT rather than ASSERT, which cannot be used in a function that returns a value; the
      // check below skips a missing button and the others are still pressed.
      EXPECT_TRUE(button) << link.button;
      if (button) button->GetComponent<Button>()->RunClick();
    }
    // The cast is unchecked: it relies on the headless runtime's device being a RecordingDevice.
    return static_cast<RecordingDevice&>(rt->Device()).OpenedLinks();
  }

  // Kept after Press returns so a test can still read the log.
  std::unique_ptr<HeadlessRuntime> rt;
};

TEST_F(OutsideLinkTest, EachButtonOpensItsSettingsLink) {
  std::vector<std::string> opened = Press({{"links.social", "https://social.example/didud"},
                                           {"links.store", "market://details?id=com.didud.game"},
                                           {"links.moreGames", "https://store.example/?q=didud"},
                                           {"links.privacyPolicy", "https://example.org/pp"}});
  EXPECT_EQ(opened, (std::vector<std::string>{
                        "https://social.example/didud", "market://details?id=com.didud.game",
                        "https://store.example/?q=didud", "https://example.org/pp"}));
}

TEST_F(OutsideLinkTest, RefusesLinksThatAreNeitherHttpsNorTheStoresPage) {
  // The store link has the right scheme but asks for a search, not an application's details; the
  // last one is https and must still be refused for what follows the host.
  std::vector<std::string> opened =
      Press({{"links.social", "http://social.example/didud"},
             {"links.store", "market://search?q=didud"},
             {"links.moreGames", "file:///etc/passwd"},
             {"links.privacyPolicy", "https://ok.example/$(reboot)"}});
  EXPECT_TRUE(opened.empty());
  // Clicks that reached nothing would leave the list empty too, so the log must name each setting.
  for (const Link& link : kLinks)
    EXPECT_TRUE(rt->Log().Contains(std::string("settings: ") + link.setting + ": the link"))
        << link.setting;
}

}  // namespace
}  // namespace didud
