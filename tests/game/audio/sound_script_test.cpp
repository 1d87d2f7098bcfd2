// SoundScript: its sound at the scene's start, on each enabling when asked, and by name.

#include <string>

#include <gtest/gtest.h>

#include "engine/core/asset_catalogue.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/prefs/prefs_store.h"
#include "game/audio/sfx.h"
#include "game/audio/sound_script.h"
#include "game/state/constansts.h"
#include "game/state/saved_progress.h"
#include "support/audio_fixture.h"

namespace didud {
namespace {

// Counts the audible one-shots of a clip and uses that count to test when `SoundScript` plays its
// sound through the `Sfx` service. The count covers the whole recording, so each expectation
// builds on the one before: start, a later enabling, a message by name, then a message with
// effects off.
int OneShots(HeadlessRuntime& rt, const std::string& clip) {
  int heard = 0;
  for (const AudioRecord& r : test::Recording(rt).Records())
    heard += r.event == AudioEvent::OneShot && r.clip == clip && r.audible;
  return heard;
}

TEST(SoundScriptTest, PlaysAtStartOnEnablingWhenAskedAndByName) {
  struct Case {
    bool playOnAwake;
    int atStart;      // the first activation runs both the enabled and the start hook
    int perEnabling;  // each later activation
  };
  // With `playOnAwake` the counts run 2, 3, 4, 4; without it 1, 1, 2, 2.
  for (Case c : {Case{false, 1, 0}, Case{true, 2, 1}}) {
    Constansts::Reset();
    HeadlessRuntime rt({.registerTypes = [](TypeRegistry& r) {
      r.Register<Sfx>();
      r.Register<SoundScript>();
    }});
    test::AddClip(rt, "Death", {.seconds = 0.2});
    // The service is given no buttons or pictures here, so it has to load without them.
    ASSERT_TRUE(rt.LoadSceneFromJson("Level", std::string(R"({"objects": [
      {"name": "SoundManager", "components": [{"type": "AudioSource"},
                                              {"type": "Sfx", "playBgMusic": false}]},
      {"name": "Diver", "components": [{"type": "SoundScript", "sfx": "/SoundManager",
        "sound": "Death", "playOnAwake": )") + (c.playOnAwake ? "true" : "false") +
                                                  "}]}]}"));
    rt.Frames(1);
    EXPECT_EQ(OneShots(rt, "Death"), c.atStart) << c.playOnAwake;

    Object* diver = rt.Find("Diver");
    // Switching the object off and on runs the enabled hook again, but not the start hook.
    diver->SetActive(false);
    diver->SetActive(true);
    rt.Frames(1);
    EXPECT_EQ(OneShots(rt, "Death"), c.atStart + c.perEnabling) << "no second start";

    diver->SendMessage("PlaySound");
    EXPECT_EQ(OneShots(rt, "Death"), c.atStart + c.perEnabling + 1) << c.playOnAwake;

    // Written while the scene runs, so the service must read the switch at the play.
    saved::Write(rt.Prefs(), saved::kSfx, 1);
    diver->SendMessage("PlaySound");
    EXPECT_EQ(OneShots(rt, "Death"), c.atStart + c.perEnabling + 1) << "through the switch";
  }
  Constansts::Reset();
}

}  // namespace
}  // namespace didud
