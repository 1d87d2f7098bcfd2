// The frame-sequence player on the free mode's packaged video: its timeline (the cover,
// each picture 0.12 s apart, the "SceneBg" fade driven only from "FreeMode"), and what a
// missing picture or a file that is not a PNG does to the loading and the playback.

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/runtime/headless_runtime.h"
#include "engine/ui/raw_image.h"
#include "game/promo/video_player_script.h"
#include "support/all_types.h"

namespace didud {
namespace {

// The player on `name`, beside a "SceneBg" with its fade controller.
std::string Scene(const std::string& name, int frames, const std::string& prefix) {
  return R"({"objects": [
    {"name": "SceneBg", "components": [{"type": "Animator", "controller": "SceneBg"}]},
    {"name": ")" +
         name + R"(", "components": [
      {"type": "RawImage"},
      {"type": "VIdeoPlayerScript", "numberOfFrames": )" +
         std::to_string(frames) + R"(, "repeatAfterTime": 3, "framePrefix": ")" + prefix +
         R"("}],
     "children": [{"name": "Bg"}]}
  ]})";
}

class VideoPlayerTest : public ::testing::Test {
 protected:
  void Load(const std::string& name, int frames, const std::string& prefix) {
    ASSERT_TRUE(rt.LoadSceneFromJson("Mode", Scene(name, frames, prefix)));
    player = rt.Find(name)->GetComponent<VIdeoPlayerScript>();
  }
  // The picture shown, by its file name alone; "" when the image is blank.
  std::string Shown() const {
    const std::string& name = player->Owner().GetComponent<RawImage>()->texture.name;
    return name.substr(name.find_last_of('/') + 1);
  }
  bool Covered() const { return player->Owner().FindChild("Bg")->ActiveSelf(); }
  bool Faded() { return rt.Find("SceneBg")->GetComponent<Animator>()->GetBool("FadeOut"); }
  // Steps to `seconds` after the scene started.
  void At(double seconds) { rt.Seconds(seconds - elapsed), elapsed = seconds; }

  HeadlessRuntime rt{{.registerTypes = test::RegisterAllTypes}};
  VIdeoPlayerScript* player = nullptr;
  double elapsed = 0;
};

TEST_F(VideoPlayerTest, PlaysEachPictureInTurnUnderItsCover) {
  Load("FreeMode", 10, "/FreeModeVideo");
  struct Moment {
    double at;
    const char* shown;
    bool covered, faded;
  };
  // Picture 1 at 2.4 s, picture 10 at 2.4 + 9 x 0.12 = 3.48 s, the cover back at 3.98 s;
  // the fade from 1 s until 2.8 s after the cover returns; the next run 3 s after it.
  for (Moment m : {Moment{0.95, "", true, false}, Moment{1.05, "", true, true},
                   Moment{2.35, "", true, true}, Moment{2.45, "FreeModeVideo1.png", false, true},
                   Moment{3.45, "FreeModeVideo9.png", false, true},
                   Moment{3.52, "FreeModeVideo10.png", false, true},
                   Moment{3.95, "FreeModeVideo10.png", false, true},
                   Moment{4.02, "FreeModeVideo10.png", true, true},
                   Moment{6.75, "FreeModeVideo10.png", true, true},
                   Moment{6.85, "FreeModeVideo10.png", true, false},
                   Moment{6.95, "FreeModeVideo10.png", true, false},
                   Moment{7.05, "FreeModeVideo10.png", true, true},
                   Moment{8.45, "FreeModeVideo1.png", false, true}}) {
    At(m.at);
    EXPECT_EQ(Shown(), m.shown) << m.at;
    EXPECT_EQ(Covered(), m.covered) << m.at;
    EXPECT_EQ(Faded(), m.faded) << m.at;
  }
  EXPECT_EQ(rt.Log().ErrorCount(), 0u);
}

TEST_F(VideoPlayerTest, OnlyTheFreeModesPlayerFadesTheBackground) {
  Load("Challenges", 3, "/FreeModeVideo");
  At(3);
  EXPECT_EQ(Shown(), "FreeModeVideo3.png");
  EXPECT_FALSE(Faded());
}

TEST_F(VideoPlayerTest, AMissingPictureEndsTheLoadingAndShowsBlank) {
  // The build makes twelve; the thirteenth is missing, so the fourteenth is never asked for.
  Load("FreeMode", 14, "/FreeModeVideo");
  // Picture 12 at 2.4 + 11 x 0.12 = 3.72 s, the blank 13th at 3.84 s.
  At(3.78);
  EXPECT_EQ(Shown(), "FreeModeVideo12.png");
  At(3.9);
  EXPECT_EQ(Shown(), "");
  size_t logged = 0;
  for (const LogLine& line : rt.Log().Recent())
    logged += line.text.find("FreeModeVideo1") != std::string::npos;
  EXPECT_EQ(logged, 1u);
  EXPECT_TRUE(rt.Log().Contains("FreeModeVideo13.png: no such file"));
  EXPECT_TRUE(player->frameSprites[13].name.empty());
}

TEST_F(VideoPlayerTest, AFileThatIsNotAPngEndsTheLoadingThere) {
  // The prefix leads out of the packaged folder to a scratch one; no separator is added.
  const std::string scratch = rt.TempPath() + "/Frame";
  std::ofstream(scratch + "1.png") << "not a picture at all, only words";
  Load("FreeMode", 2, "/../../../../../../../../../../" + scratch);
  At(2.5);
  EXPECT_EQ(Shown(), "");
  EXPECT_FALSE(Covered());
  EXPECT_TRUE(rt.Log().Contains("Frame1.png: not a PNG picture"));
  EXPECT_FALSE(rt.Log().Contains("Frame2.png"));
}

}  // namespace
}  // namespace didud
