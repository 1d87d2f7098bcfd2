// The rate prompt: its slide in and its two ways out, the sounds each makes with effects on
// and off, what Rate stores and opens, and Quit.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/device/recording_device.h"
#include "game/dialogs/rate_script.h"
#include "tests/game/dialogs/dialog_fixture.h"

namespace didud {
namespace {

// The prompt shown over a host that hid itself for it; the panel starts below the screen.
std::string Scene(bool withButtonSound = true) {
  // The comma belongs to the ButtonSound entry, so leaving the entry out still gives valid JSON.
  // The panel starts at -620, below its resting -30, and the host starts hidden, so bringing it
  // back shows as a change.
  return std::string(R"({"objects": [)") +
         (withButtonSound ? test::kButtonSoundJson + std::string(",") : "") +
         R"(
  {"name": "Host", "active": false},
  {"name": "Rate", "active": false, "components": [
    {"type": "AudioSource"},
    {"type": "RateScript", "dialog": "/Rate/Dialog", "backgroundDialog": "/Host",
     "dialogIn": "DialogIn", "dialogOut": "DialogOut"}],
   "children": [{"name": "Dialog", "position": [0, -620, 0]}]}
]})";
}

struct RateFixture : test::DialogFixture {
  RateScript* rate = nullptr;
  explicit RateFixture(bool withButtonSound = true,
                       std::vector<std::pair<std::string, std::string>> settings = {})
      : DialogFixture(std::move(settings)) {
    // The pointer is taken after the load and stays good while this scene is loaded; hiding the
    // prompt does not end it, so a test may show the prompt again and reuse it.
    Load(Scene(withButtonSound));
    rate = &Get<RateScript>("/Rate");
  }
  void Show() {
    At("/Rate").SetActive(true);
    rt.Seconds(0.8);  // 0.2 s wait and 0.55 s slide
  }
  float PanelY() { return At("/Rate/Dialog").LocalPosition().y; }
  const std::vector<std::string>& Links() {
    return static_cast<RecordingDevice&>(rt.Device()).OpenedLinks();
  }
};

TEST(RateScriptTest, ShowingSlidesThePanelInWithTheDialogSound) {
  for (int sfx : {0, 1}) {
    SCOPED_TRACE("Sfx " + std::to_string(sfx));
    RateFixture f;
    f.Store(saved::kSfx, sfx);
    f.At("/Rate").SetActive(true);
    f.rt.Seconds(0.05);
    // The three waits add up to 0.05, 0.15 and 0.8 s: before the sound is due, just after it, and
    // past the 0.75 s that the wait and slide take together.
    EXPECT_EQ(f.Heard("DialogIn"), 0) << "a tenth of a second after it shows";
    f.rt.Seconds(0.1);
    EXPECT_EQ(f.Heard("DialogIn"), sfx == 0 ? 1 : 0);
    f.rt.Seconds(0.65);
    EXPECT_FLOAT_EQ(f.PanelY(), -30);
  }
}

TEST(RateScriptTest, RateStoresOpensTheStoreAndBringsTheHostBackAtOnce) {
  RateFixture f;
  f.Show();
  size_t mark = f.Mark();
  f.rate->RateClicked();
  EXPECT_EQ(f.Stored(saved::kDidRate), 1);
  // No frame has run since the press, so the closing, the host's return and the link all happen
  // within RateClicked. The absence of DialogOut fits a close that has no slide out.
  EXPECT_FALSE(f.At("/Rate").ActiveSelf());
  EXPECT_TRUE(f.At("/Host").ActiveSelf());
  EXPECT_EQ(f.Links(), std::vector<std::string>{"market://details?id=com.didud.game"});
  EXPECT_EQ(f.Heard("Click", mark), 1);
  EXPECT_EQ(f.Heard("DialogOut", mark), 0);
}

TEST(RateScriptTest, AStoreLinkTheDeviceRefusesIsLoggedAndRateStillCloses) {
  // The fixture's settings replace the store link with one the device turns down. The log must
  // name the setting and quote the link, and the rating is stored all the same.
  RateFixture f(true, {{"links.store", "http://store.example/didud"}});
  f.Show();
  f.rate->RateClicked();
  EXPECT_TRUE(f.Links().empty());
  EXPECT_TRUE(
      f.rt.Log().Contains("settings: links.store: the link \"http://store.example/didud\" is "
                          "refused"));
  EXPECT_EQ(f.Stored(saved::kDidRate), 1);
  EXPECT_FALSE(f.At("/Rate").ActiveSelf());
  EXPECT_TRUE(f.At("/Host").ActiveSelf());
}

TEST(RateScriptTest, NotNowSlidesOutFirstAndOnlyThenClosesAndIsSilentWithEffectsOff) {
  for (int sfx : {0, 1}) {
    SCOPED_TRACE("Sfx " + std::to_string(sfx));
    RateFixture f;
    f.Store(saved::kSfx, sfx);
    f.Show();
    size_t mark = f.Mark();
    f.rate->NotNowClicked();
    EXPECT_EQ(f.Heard("Click", mark), sfx == 0 ? 1 : 0);
    EXPECT_EQ(f.Heard("DialogOut", mark), sfx == 0 ? 1 : 0);
    // The slide out ends between 0.7 and 0.8 s. Until then the prompt stays up and the host
    // hidden, so the two are not swapped under a moving panel.
    f.rt.Seconds(0.7);
    EXPECT_TRUE(f.At("/Rate").ActiveSelf()) << "still sliding";
    EXPECT_FALSE(f.At("/Host").ActiveSelf());
    f.rt.Seconds(0.1);
    EXPECT_FLOAT_EQ(f.PanelY(), -620);
    EXPECT_FALSE(f.At("/Rate").ActiveSelf());
    EXPECT_TRUE(f.At("/Host").ActiveSelf());
    EXPECT_EQ(f.Stored(saved::kDidRate), 0);
    // Shown again, it slides in again.
    f.At("/Rate").SetActive(true);
    f.rt.Seconds(0.8);
    EXPECT_FLOAT_EQ(f.PanelY(), -30);
  }
}

TEST(RateScriptTest, QuitEndsTheAppAndStoresNothing) {
  RateFixture f;
  f.Show();
  f.rate->QuitClicked();
  EXPECT_TRUE(f.rt.Device().QuitRequested());
  // HasKey tells a value that was not written from a written 0, which reading the number could
  // not.
  EXPECT_FALSE(f.rt.Prefs().HasKey("DidRate"));
}

TEST(RateScriptTest, WithoutButtonSoundItSaysSoOnceAndStillWorks) {
  RateFixture f(false);
  f.Show();
  f.rate->NotNowClicked();
  f.rt.Seconds(0.8);
  f.Show();
  f.rate->RateClicked();
  int lines = 0;
  // The prompt is shown twice and a button pressed each time, yet just one log line may mention
  // the missing sound object.
  for (const LogLine& line : f.rt.Log().Recent())
    lines += line.text.find("\"ButtonSound\"") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(f.Stored(saved::kDidRate), 1);
  EXPECT_TRUE(f.At("/Host").ActiveSelf());
}

}  // namespace
}  // namespace didud
