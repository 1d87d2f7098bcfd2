// The flow of a level: the level manager's set-up, title card and back key, the countdown
// and its time-up sequence, the objective briefing, and AutoType.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs_store.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/runtime/headless_runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/gameplay/auto_type.h"
#include "game/gameplay/level_manager_script.h"
#include "game/gameplay/objective_dialog_script.h"
#include "game/gameplay/time_script.h"
#include "game/state/constansts.h"
#include "game/state/saved_progress.h"
#include "support/audio_fixture.h"

namespace didud {
namespace {

namespace fs = std::filesystem;

// Stands in for the pause dialog, the time-up picture and the failed dialog: it counts its
// showings and hears the pause messages.
class Probe : public Component {
 public:
  // The scene texts name this component by the same word in their "type" fields, so renaming it
  // here means changing LevelScene as well.
  static constexpr const char* kTypeName = "Probe";
  // The two methods are published under their names because nothing in these tests calls them
  // directly. They are reached by name, so a method left out here would leave `heard` empty.
  static void Describe(TypeBuilder<Probe>& type) {
    type.Method("PauseClicked", &Probe::PauseClicked)
        .Method("ResumeClicked", &Probe::ResumeClicked);
  }
  std::vector<std::string> heard;
  // Every probe in LevelScene starts inactive, so this stays 0 until something first switches the
  // object on. It grows by one at each activation, which is how a test can tell one showing from
  // two.
  int shown = 0;
  void PauseClicked() { heard.push_back("PauseClicked"); }
  void ResumeClicked() { heard.push_back("ResumeClicked"); }
  void OnEnabled() override { ++shown; }
};

void RegisterFlowTypes(TypeRegistry& r) {
  r.Register<LevelManagerScript>();
  r.Register<TimeScript>();
  r.Register<ObjectiveDialogScript>();
  r.Register<AutoType>();
  r.Register<Probe>();
}

// The title pictures need sizes, which only a catalogue file gives, so these runtimes get
// an asset folder of their own.
struct FlowFolders {
  // Both files must be on disk before the engine runtime starts, so the whole folder is prepared
  // in this constructor.
  FlowFolders() {
    fs::copy_file(fs::path(DIDUD_ASSET_DIR) / "settings.json",
                  fs::path(assets.Path()) / "settings.json");
    std::string pictures;
    // Each of the ten entries ends in a comma. The Title11 entry written afterwards closes the
    // list without one, which keeps the catalogue valid JSON.
    for (int level = 1; level <= 10; ++level)
      pictures += "\"Title" + std::to_string(level) + "\": {\"size\": [200, 60]}, ";
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // catalogue is complete before anyone opens it.
    std::ofstream(fs::path(assets.Path()) / "catalogue.json")
        << "{\"pictures\": {" << pictures << "\"Title11\": {\"size\": [420, 96]}}}";
  }
  TempDir assets, data;
};

// FlowFolders is the first base, so the folders are built before EngineRuntime reads them and
// removed only after it has been destroyed. Swapping the bases, or making the folders ordinary
// members, would hand the engine paths that do not exist yet.
class FlowRuntime : private FlowFolders, public EngineRuntime {
 public:
  // Def is static, so it can be called here while the EngineRuntime base is still unbuilt. The two
  // paths come from the base that already is.
  FlowRuntime() : EngineRuntime(Def(assets.Path(), data.Path())) {
    test::AddClip(*this, assets.Path(), "Ocean", {.seconds = 5});
    test::AddClip(*this, assets.Path(), "Click", {.seconds = 0.1});
  }
  // Every step is exactly 1/60 s, so the timings in these tests are frame counts and do not depend
  // on the speed of the machine.
  void Frames(int frames) {
    for (int i = 0; i < frames; ++i) Step(1.0 / 60.0);
  }
  // Adding 0.5 before the cast rounds to the nearest frame, so a product that lands a hair under a
  // whole number does not lose one. 2.1 s is 126 frames and 0.45 s is 27.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

 private:
  static RuntimeDef Def(const std::string& assetDir, const std::string& dataDir) {
    RuntimeDef def;
    def.assetDir = assetDir;
    def.dataDir = dataDir;
    def.logToStderr = false;
    // The scenes can only use component types the runtime knows, so a new game component in a
    // scene text also needs a line in RegisterFlowTypes.
    def.registerTypes = RegisterFlowTypes;
    return def;
  }
};

// "Canvas/GameUI/JoyStick": inactive objects too, which Runtime::Find does not see.
Object& At(Runtime& rt, std::string_view path) {
  // The part before the first slash picks the root and the rest is looked up below it:
  // "Canvas/GameUI/JoyStick" becomes root "Canvas" and path "GameUI/JoyStick". Without a slash,
  // substr(0, npos) is the whole path and the root itself is the answer.
  size_t slash = path.find('/');
  for (const auto& root : rt.GetWorld().Roots()) {
    if (root->Name() != path.substr(0, slash)) continue;
    Object* found =
        slash == std::string_view::npos ? root.get() : root->FindPath(path.substr(slash + 1));
    if (found) return *found;
  }
  // A string_view need not end in a null byte, so the length is passed along with the pointer.
  std::fprintf(stderr, "the fixture has no object %.*s\n", static_cast<int>(path.size()),
               path.data());
  // The function returns a reference and has nothing to return for a wrong path. Aborting ends the
  // whole test program, not just the running test, after naming the path.
  std::abort();
}

// This reads the object's own switch and ignores its parents. A camera button can therefore count
// as active while the GameUI above it is still off, as the level start test expects.
bool Active(Runtime& rt, std::string_view path) {
  return At(rt, path).ActiveSelf();
}

// The ambience, playing on awake.
constexpr const char* kOcean = R"(
  {"name": "Ocean", "components": [
    {"type": "AudioSource", "clip": "Ocean", "loop": true, "playOnAwake": true}]})";

// The gameplay scene cut down to what the manager and the countdown touch. With
// `oceanLast` the ambience wakes after the manager has set the sound up.
std::string LevelScene(bool oceanLast = false) {
  // The ocean text brings its comma along on whichever side it is needed: after it when it comes
  // first, before it when it comes last. Either way the objects array stays valid JSON.
  std::string ocean = kOcean;
  return R"({"objects": [)" + (oceanLast ? std::string() : ocean + ",") + R"(
  {"name": "Sharks", "children": [
    {"name": "White", "active": false}, {"name": "Bronze", "active": false},
    {"name": "Blue", "active": false}]},
  {"name": "FreeMode", "active": false},
  {"name": "Canvas", "children": [
    {"name": "Sheet", "children": [
      {"name": "LevelText", "components": [
        {"type": "RectTransform", "sizeDelta": [10, 10]}, {"type": "Image"}]},
      {"name": "Objective", "children": [
        {"name": "ObjText", "components": [{"type": "Text", "text": "OBJECTIVE"}]}]}]},
    {"name": "GameUI", "children": [
      {"name": "JoyStick"},
      {"name": "CameraButton", "position": [300, 120, 0],
       "components": [{"type": "RectTransform"}]}]},
    {"name": "Time", "components": [{"type": "Text"},
      {"type": "TimeScript", "timeText": "/Canvas/Time", "levelManager": "/Levels"}]},
    {"name": "ObjDialog", "active": false},
    {"name": "PauseDialog", "active": false, "components": [{"type": "Probe"}]},
    {"name": "TimeUp", "active": false, "components": [{"type": "Probe"}]},
    {"name": "LevelFailDialog", "active": false, "components": [{"type": "Probe"}]},
    {"name": "ProgressBar", "active": false}]},
  {"name": "Levels", "components": [{"type": "LevelManagerScript",
    "sharks": "/Sharks", "sheet": "/Canvas/Sheet", "levelText": "/Canvas/Sheet/LevelText",
    "levelTextImages": ["Title1", "Title2", "Title3", "Title4", "Title5", "Title6", "Title7",
                        "Title8", "Title9", "Title10", "Title11"],
    "objText": "/Canvas/Sheet/Objective/ObjText", "objDialog": "/Canvas/ObjDialog",
    "pauseDialog": "/Canvas/PauseDialog", "gameUI": "/Canvas/GameUI",
    "joyStick": "/Canvas/GameUI/JoyStick", "timeUpImage": "/Canvas/TimeUp",
    "levelFailDialog": "/Canvas/LevelFailDialog", "progressBarObj": "/Canvas/ProgressBar",
    "freeMode": "/FreeMode", "oceanAmbientSound": "/Ocean", "timeObj": "/Canvas/Time",
    "cameraBtn": "/Canvas/GameUI/CameraButton"}],
   "children": [
    {"name": "Level 1", "active": false}, {"name": "Level 2", "active": false},
    {"name": "Level 3", "active": false}, {"name": "Level 4", "active": false},
    {"name": "Level 5", "active": false}, {"name": "Level 6", "active": false},
    {"name": "Level 7", "active": false}, {"name": "Level 8", "active": false},
    {"name": "Level 9", "active": false}, {"name": "Level 10", "active": false}]})" +
         (oceanLast ? "," + ocean : std::string()) + "]}";
}

class LevelFlowTest : public ::testing::Test {
 protected:
  // Constansts is static state that outlives a runtime, so it is cleared before and after each
  // test. Otherwise a level number or a fail flag would leak into the next one.
  LevelFlowTest() { Constansts::Reset(); }
  ~LevelFlowTest() override { Constansts::Reset(); }

  // Loads the level scene for `level` and runs its first frame (the start hooks).
  void LoadLevel(FlowRuntime& rt, int level, int shark = 0, bool oceanLast = false) {
    // Both values have to be in place before the scene runs its first frame, because the manager
    // picks the shark, the title and the level content from them at its start.
    Constansts::levelNum = level;
    Constansts::selectedDidud = shark;
    // A failed ASSERT returns only from this helper. The calling test carries on, so its later
    // checks may then fail for the same cause.
    ASSERT_TRUE(rt.LoadSceneFromJson("Level", LevelScene(oceanLast)));
    ASSERT_EQ(rt.Log().ErrorCount(), 0u);
    rt.Frames(1);
  }
  // A press takes two frames, one with the key going down and one with it released. The release
  // matters: without it the next press would not be a new key-down.
  static void PressBack(FlowRuntime& rt) {
    rt.Input().KeyDown("Escape");
    rt.Frames(1);
    rt.Input().KeyUp("Escape");
    rt.Frames(1);
  }
  // The object at `path` must carry a Probe, since the result is dereferenced unchecked. Inactive
  // objects work too, so a probe can be fetched before its dialog is first shown.
  static Probe& ProbeAt(FlowRuntime& rt, std::string_view path) {
    return *At(rt, path).GetComponent<Probe>();
  }
  static TimeScript& Timer(FlowRuntime& rt) {
    return *At(rt, "Canvas/Time").GetComponent<TimeScript>();
  }
  static std::string TimeText(FlowRuntime& rt) {
    return At(rt, "Canvas/Time").GetComponent<Text>()->text;
  }
};

TEST_F(LevelFlowTest, LevelStartSetsUpTheSharkCardAndContentThenHandsOverAfterTwoSeconds) {
  struct Case {
    int level;
    int shark;
    const char* shark_name;
    // This is the child's index, so it is one less than the level number: level 1 gives 0 and
    // level 3 gives 2.
    int group;  // the content child switched on; -1: none
    const char* objective;
    const char* title;
    // The scene gives the title a 10 by 10 box. Ordinary titles keep it although their pictures
    // are 200 by 60; only Title11 takes over its picture's own size, 420 by 96.
    glm::vec2 titleSize;
    bool progressBar, cameraButton, joystick, objectiveLine, countdown, freeMode;
    // The scene places the button at (300, 120). Only the free mode moves it, 166 units down to y
    // = -46.
    glm::vec2 cameraAt;
    // A null means the countdown text is not checked, which suits the free mode, where the
    // countdown object is off.
    const char* timeText;
  };
  const Case cases[] = {
      {1,
       0,
       "White",
       0,
       "RESCUE DIDUD FROM CAGE!",
       "Title1",
       {10, 10},
       true,
       false,
       false,
       true,
       true,
       false,
       {300, 120},
       "02:00"},
      {3,
       2,
       "Blue",
       2,
       "EAT 60 FISH BEFORE TIME RUNS OUT!",
       "Title3",
       {10, 10},
       false,
       true,
       true,
       true,
       true,
       false,
       {300, 120},
       "03:00"},
      // The free mode: no objective, no countdown, a wide title at its own size and the
      // camera button lowered into the gap the countdown leaves.
      {11,
       1,
       "Bronze",
       -1,
       "",
       "Title11",
       {420, 96},
       false,
       true,
       true,
       false,
       false,
       true,
       {300, -46},
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    // The fixture's constructor runs once per test, not once per case, so the statics are cleared
    // again for each level.
    Constansts::Reset();
    FlowRuntime rt;
    LoadLevel(rt, c.level, c.shark);

    for (const char* shark : {"White", "Bronze", "Blue"})
      EXPECT_EQ(Active(rt, std::string("Sharks/") + shark), shark == std::string(c.shark_name))
          << shark;
    Object& levels = At(rt, "Levels");
    // With a group of -1 no index matches, so the same comparison demands that all ten level
    // objects stay off.
    for (size_t i = 0; i < levels.ChildCount(); ++i)
      EXPECT_EQ(levels.Child(i)->ActiveSelf(), static_cast<int>(i) == c.group) << i;
    EXPECT_EQ(Constansts::levelObj, c.objective);
    if (c.objectiveLine) {
      EXPECT_EQ(At(rt, "Canvas/Sheet/Objective/ObjText").GetComponent<Text>()->text, c.objective);
    }
    EXPECT_EQ(Active(rt, "Canvas/Sheet/Objective"), c.objectiveLine);
    Object& title = At(rt, "Canvas/Sheet/LevelText");
    EXPECT_EQ(title.GetComponent<Image>()->picture.name, c.title);
    EXPECT_EQ(title.GetComponent<RectTransform>()->sizeDelta, c.titleSize);
    EXPECT_EQ(Active(rt, "Canvas/ProgressBar"), c.progressBar);
    EXPECT_EQ(Active(rt, "Canvas/GameUI/CameraButton"), c.cameraButton);
    EXPECT_EQ(
        At(rt, "Canvas/GameUI/CameraButton").GetComponent<RectTransform>()->AnchoredPosition(),
        c.cameraAt);
    EXPECT_EQ(Active(rt, "Canvas/GameUI/JoyStick"), c.joystick);
    EXPECT_EQ(Active(rt, "Canvas/Time"), c.countdown);
    if (c.timeText) {
      EXPECT_EQ(TimeText(rt), c.timeText);
    }
    EXPECT_EQ(Active(rt, "FreeMode"), c.freeMode);
    EXPECT_TRUE(Constansts::isFromGamePlay);

    // The card holds for two seconds with nothing else up.
    EXPECT_TRUE(Active(rt, "Canvas/Sheet"));
    EXPECT_FALSE(Active(rt, "Canvas/GameUI"));
    // LoadLevel has already run one frame, so this ends at frame 115, before the 120 frames that
    // make two seconds. The next 0.2 s goes on to frame 127, past the hand-over.
    rt.Seconds(1.9);
    EXPECT_TRUE(Active(rt, "Canvas/Sheet"));
    EXPECT_FALSE(Active(rt, "Canvas/GameUI"));
    EXPECT_FALSE(Active(rt, "Canvas/ObjDialog"));
    rt.Seconds(0.2);
    EXPECT_FALSE(Active(rt, "Canvas/Sheet"));
    // Challenges go through the briefing; the free mode goes straight to the controls.
    EXPECT_EQ(Active(rt, "Canvas/ObjDialog"), !c.freeMode);
    EXPECT_EQ(Active(rt, "Canvas/GameUI"), c.freeMode);
    EXPECT_EQ(rt.Log().ErrorCount(), 0u);
  }
}

TEST_F(LevelFlowTest, SoundSwitchesAtLevelStart) {
  struct Case {
    int sfx, mfx;
    bool allAudioPaused, oceanPlays;
  };
  // Only an exact 1 switches effects off; any nonzero music value stops the ocean.
  for (Case c : {Case{0, 0, false, true}, Case{1, 0, true, true}, Case{2, 0, false, true},
                 Case{0, 1, false, false}, Case{0, 2, false, false}}) {
    // Where the ambience sits in the scene must not matter.
    for (bool oceanLast : {false, true}) {
      SCOPED_TRACE("Sfx " + std::to_string(c.sfx) + ", Mfx " + std::to_string(c.mfx) +
                   (oceanLast ? ", ocean after the manager" : ""));
      Constansts::Reset();
      FlowRuntime rt;
      // The settings are stored before the level loads, because the manager applies them at level
      // start and a later write would not be seen by this test.
      saved::Write(rt.Prefs(), saved::kSfx, c.sfx);
      saved::Write(rt.Prefs(), saved::kMfx, c.mfx);
      LoadLevel(rt, 3, 0, oceanLast);
      // Pausing the audio system and stopping the ocean are separate states. With Sfx at 1 and Mfx
      // at 0 the system is paused while the ocean source still reports that it is playing.
      EXPECT_EQ(rt.Audio().Paused(), c.allAudioPaused);
      EXPECT_EQ(At(rt, "Ocean").GetComponent<AudioSource>()->IsPlaying(), c.oceanPlays);
    }
  }
}

TEST_F(LevelFlowTest, BackKeyPausesAndResumesOnlyDuringPlay) {
  FlowRuntime rt;
  LoadLevel(rt, 3);
  Probe& pause = ProbeAt(rt, "Canvas/PauseDialog");
  // This runs past the two-second title card, so the first press meets the briefing and not the
  // card.
  rt.Seconds(2.1);
  ASSERT_TRUE(Active(rt, "Canvas/ObjDialog"));
  PressBack(rt);
  EXPECT_FALSE(Active(rt, "Canvas/PauseDialog")) << "the briefing is up";
  EXPECT_TRUE(pause.heard.empty());

  At(rt, "Canvas/ObjDialog").SetActive(false);  // OK closed it
  PressBack(rt);
  EXPECT_TRUE(Active(rt, "Canvas/PauseDialog"));
  EXPECT_EQ(pause.heard, std::vector<std::string>{"PauseClicked"});
  // The probe only records the message and does not hide itself, so the dialog is still active
  // after this resume. That is why the loop below sets its state by hand.
  PressBack(rt);
  EXPECT_EQ(pause.heard, (std::vector<std::string>{"PauseClicked", "ResumeClicked"}));
  rt.Frames(10);
  EXPECT_EQ(pause.heard.size(), 2u) << "only frames on which the key went down count";

  // Once the level is decided the key does nothing, with the pause dialog up or not.
  for (bool* flag : {&Constansts::isLevelFail, &Constansts::isLevelComplete}) {
    *flag = true;
    for (bool pauseUp : {false, true}) {
      // Both states are tried because the key has two actions to refuse: opening the dialog when
      // it is down and resuming when it is up.
      At(rt, "Canvas/PauseDialog").SetActive(pauseUp);
      PressBack(rt);
      EXPECT_EQ(Active(rt, "Canvas/PauseDialog"), pauseUp);
      EXPECT_EQ(pause.heard.size(), 2u);
    }
    *flag = false;
  }
}

TEST_F(LevelFlowTest, CountdownDisplayFormat) {
  struct Case {
    float seconds;
    const char* shown;
  };
  // Seconds are cut off, not rounded: 119.98 shows 01:59 and 59.999 shows 00:59, not 01:00. 390 is
  // six full minutes and 30 seconds over.
  for (Case c : {Case{120, "02:00"}, Case{119.98f, "01:59"}, Case{390, "06:30"}, Case{5, "00:05"},
                 Case{59.999f, "00:59"}, Case{600, "10:00"}, Case{0, "00:00"}})
    EXPECT_EQ(TimeScript::FormatTime(c.seconds), c.shown) << c.seconds;
}

TEST_F(LevelFlowTest, CountdownWaitsForTheFirstSwimThenCountsGameTime) {
  FlowRuntime rt;
  LoadLevel(rt, 1);
  TimeScript& timer = Timer(rt);
  // Five seconds pass without a StartTimer, and the time must still be exactly the 120 that level
  // 1 starts with.
  rt.Seconds(5);
  EXPECT_EQ(timer.gameTime, 120.0f);
  EXPECT_EQ(TimeText(rt), "02:00");

  // If the repeated message started a second countdown, time would run at double speed and the
  // display would reach 01:58 after about 31 frames, failing the loop below.
  At(rt, "Canvas/Time").SendMessage("StartTimer");
  At(rt, "Canvas/Time").SendMessage("StartTimer");  // a second swim changes nothing
  // After 59 frames the time is 120 - 59/60, about 119.02, which still shows 01:59 because
  // fractions are dropped.
  for (int frame = 1; frame <= 59; ++frame) {
    rt.Frames(1);
    ASSERT_EQ(TimeText(rt), "01:59") << frame;
  }
  // Frame 60 falls on 119 exactly, where float rounding could show either second. The test steps
  // over it to frame 61, at about 118.98.
  rt.Frames(2);
  EXPECT_EQ(TimeText(rt), "01:58");
  EXPECT_NEAR(timer.gameTime, 120 - 61.0 / 60, 1e-3);

  // The pause menu's time scale holds the countdown (nearly) still.
  float before = timer.gameTime;
  // At this scale a real second is worth 0.00005 game seconds, far below the 0.001 allowed. No
  // change at all is accepted too.
  rt.Time().SetScale(0.00005);
  rt.Seconds(1);
  EXPECT_GE(before - timer.gameTime, 0.0f);
  EXPECT_LT(before - timer.gameTime, 0.001f);
  rt.Time().SetScale(1);
  // `before` dates from ahead of the slowed second, so the difference covers both stretches and is
  // still about one second. The tolerance of 0.05 is three frames.
  rt.Seconds(1);
  EXPECT_NEAR(before - timer.gameTime, 1.0, 0.05);

  // A won level freezes the time left, which the level-complete dialog reads.
  Constansts::isLevelComplete = true;
  // No frame runs between setting the flag and this reading, so it is the time left at the moment
  // of the win and has to stay exactly that.
  before = timer.gameTime;
  std::string shown = TimeText(rt);
  rt.Seconds(3);
  EXPECT_EQ(timer.gameTime, before);
  EXPECT_EQ(TimeText(rt), shown);
}

TEST_F(LevelFlowTest, TimeRunningOutShowsTimeUpThenTheFailedDialogOnce) {
  FlowRuntime rt;
  LoadLevel(rt, 1);
  TimeScript& timer = Timer(rt);
  // The probes are fetched while their objects are still inactive, so their counters can be
  // compared with 1 after the whole sequence.
  Probe& timeUp = ProbeAt(rt, "Canvas/TimeUp");
  Probe& failed = ProbeAt(rt, "Canvas/LevelFailDialog");
  rt.Seconds(2.1);
  At(rt, "Canvas/ObjDialog").SetActive(false);
  // The controls have to be on first, or the later check that running out of time switches them
  // off would pass without proving anything.
  At(rt, "Canvas/GameUI").SetActive(true);  // as the briefing's OK leaves it
  timer.StartTimer();
  // The remaining time is overwritten after the start, which brings the end within two frames
  // instead of two minutes. 0.025 is one and a half frames.
  timer.gameTime = 0.025f;

  rt.Frames(1);  // 0.025 - 1/60: still above zero
  EXPECT_FALSE(Constansts::isLevelFail);
  EXPECT_EQ(TimeText(rt), "00:00");
  rt.Frames(1);  // below zero: the floors alone would read "-1:59"
  EXPECT_TRUE(Constansts::isLevelFail);
  EXPECT_EQ(TimeText(rt), "00:00");
  // Only the display is held at zero. The stored time keeps its small negative value, about
  // -0.008.
  EXPECT_LT(timer.gameTime, 0.0f);
  EXPECT_FALSE(Active(rt, "Canvas/GameUI"));
  EXPECT_TRUE(Active(rt, "Canvas/TimeUp"));
  EXPECT_FALSE(Active(rt, "Canvas/LevelFailDialog"));

  // 69 frames after the fail the picture is still up. Nine more make 78, or 1.3 s, and by then the
  // dialog has replaced it.
  rt.Seconds(1.15);
  EXPECT_TRUE(Active(rt, "Canvas/TimeUp"));
  EXPECT_FALSE(Active(rt, "Canvas/LevelFailDialog"));
  rt.Seconds(0.15);
  EXPECT_FALSE(Active(rt, "Canvas/TimeUp"));
  EXPECT_TRUE(Active(rt, "Canvas/LevelFailDialog"));

  float left = timer.gameTime;
  // The extra seconds give a repeated time-up sequence the chance to show itself; either counter
  // would then go above 1.
  rt.Seconds(3);
  EXPECT_EQ(timeUp.shown, 1);
  EXPECT_EQ(failed.shown, 1);
  EXPECT_EQ(timer.gameTime, left) << "the countdown stops with the fail";
  EXPECT_EQ(TimeText(rt), "00:00");

  // isLevelFail is still set here, so the back key must neither open the pause dialog nor send it
  // a message.
  PressBack(rt);
  EXPECT_FALSE(Active(rt, "Canvas/PauseDialog"));
  EXPECT_TRUE(ProbeAt(rt, "Canvas/PauseDialog").heard.empty());
}

// The briefing with its panel off screen below, its OK button hidden, and the objective
// label typed into by an AutoType. `camera` adds the level's intro camera.
std::string BriefingScene(bool camera) {
  // The camera entry carries its own comma, so leaving it out still gives a valid array. An object
  // without an "active" field starts active, which the camera check relies on.
  return std::string(R"({"objects": [)") + (camera ? R"({"name": "Objec Camera"},)" : "") + R"(
    {"name": "ButtonSound", "components": [{"type": "AudioSource", "clip": "Click"}]},
    {"name": "GameUI", "active": false},
    {"name": "ObjDialog", "active": false, "components": [{"type": "ObjectiveDialogScript",
      "dialog": "/ObjDialog/Panel", "bg": "/ObjDialog/Bg",
      "objText": "/ObjDialog/Panel/ObjText", "okButton": "/ObjDialog/Panel/OkButton",
      "autoType": "/ObjDialog/Panel/ObjText", "gameplayUI": "/GameUI",
      "buttonSound": "/ButtonSound"}],
     "children": [
      {"name": "Bg", "active": false},
      {"name": "Panel", "active": false, "position": [0, -800, 0], "children": [
        {"name": "ObjText", "components": [{"type": "Text"}, {"type": "AutoType"}]},
        {"name": "OkButton", "active": false}]}]}
  ]})";
}

TEST_F(LevelFlowTest, BriefingShowsTheObjectiveAndSlidesInAfterHalfASecond) {
  struct Case {
    int level;
    const char* levelObj;  // what the level manager left
    bool camera;
    const char* shown;
  };
  const Case cases[] = {
      {3, "EAT 60 FISH BEFORE TIME RUNS OUT!", true, "EAT 60 FISH BEFORE TIME RUNS OUT!"},
      // Opened without the level manager having written the objective: the catalogue's.
      {5, "", true, "KILL THE DIVER BEFORE HE RUN AWAY!"},
      {8, "", false, "CHASE CROCODILE AND KILL IT!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Constansts::Reset();
    Constansts::levelNum = c.level;
    Constansts::levelObj = c.levelObj;
    FlowRuntime rt;
    ASSERT_TRUE(rt.LoadSceneFromJson("Level", BriefingScene(c.camera)));
    // The dialog is inactive in the scene, so switching it on is what opens the briefing and
    // starts its delays.
    At(rt, "ObjDialog").SetActive(true);
    rt.Frames(1);
    EXPECT_EQ(At(rt, "ObjDialog/Panel/ObjText").GetComponent<Text>()->text, c.shown);
    // The text is also written back to the shared state. In the two cases that start with an empty
    // objective, this shows that the dialog filled it in.
    EXPECT_EQ(Constansts::levelObj, c.shown);

    // With the frame above this makes 28 frames, just under half a second, so nothing may have
    // changed yet. Six more frames take it past the mark.
    rt.Seconds(0.45);
    EXPECT_FALSE(Active(rt, "ObjDialog/Bg"));
    EXPECT_FALSE(Active(rt, "ObjDialog/Panel"));
    if (c.camera) {
      EXPECT_TRUE(Active(rt, "Objec Camera"));
    }
    rt.Seconds(0.1);
    EXPECT_TRUE(Active(rt, "ObjDialog/Bg"));
    EXPECT_TRUE(Active(rt, "ObjDialog/Panel"));
    if (c.camera) {
      EXPECT_FALSE(Active(rt, "Objec Camera"));
    }
    Object& panel = At(rt, "ObjDialog/Panel");
    EXPECT_EQ(panel.LocalPosition(), glm::vec3(0, -800, 0)) << "the move waits 0.2 s";

    // 0.1 s into the 0.55 s move: an exponential ease-out has covered most of the way
    // (a linear one would be at a fifth).
    rt.Seconds(0.25);
    // A linear move would still be near -640 here and fail this lower bound. The upper bound of
    // -20 makes sure the panel has not simply jumped to its place.
    EXPECT_GT(panel.LocalPosition().y, -400.0f);
    EXPECT_LT(panel.LocalPosition().y, -20.0f);
    rt.Seconds(0.5);
    // The delays and the move add up to 0.5 + 0.2 + 0.55 = 1.25 s, and about 1.3 s have passed.
    // The comparison is exact, so the move must end on its target and not merely near it.
    EXPECT_EQ(panel.LocalPosition(), glm::vec3(0, 0, 0));
    // Sliding in does not bring up the button. That takes a second tap or a finished typing run.
    EXPECT_FALSE(Active(rt, "ObjDialog/Panel/OkButton"));
    EXPECT_EQ(rt.Log().ErrorCount(), 0u);
  }
}

TEST_F(LevelFlowTest, BriefingSecondTapShowsOkAndOkHandsOverToTheControls) {
  // The OK click sounds only while effects are on (stored 0).
  for (int sfx : {0, 1, 2}) {
    SCOPED_TRACE("Sfx " + std::to_string(sfx));
    Constansts::Reset();
    Constansts::levelNum = 3;
    Constansts::levelObj = "EAT 60 FISH BEFORE TIME RUNS OUT!";
    FlowRuntime rt;
    saved::Write(rt.Prefs(), saved::kSfx, sfx);
    ASSERT_TRUE(rt.LoadSceneFromJson("Level", BriefingScene(true)));
    At(rt, "ObjDialog").SetActive(true);
    // The slide-in ends at about 1.25 s, so the taps come when the panel is already in place.
    rt.Seconds(1.5);
    auto& script = *At(rt, "ObjDialog").GetComponent<ObjectiveDialogScript>();
    Text& label = *At(rt, "ObjDialog/Panel/ObjText").GetComponent<Text>();
    auto& typer = *At(rt, "ObjDialog/Panel/ObjText").GetComponent<AutoType>();

    script.EmptyAreaClicked();
    EXPECT_FALSE(Active(rt, "ObjDialog/Panel/OkButton")) << "first tap";
    // The label and the typing flag are put into a half-finished state by hand, so the second tap
    // has something to cut short: it must fill in the whole objective and stop the typer.
    label.text = "half typed";
    typer.canType = true;
    script.EmptyAreaClicked();
    EXPECT_TRUE(Active(rt, "ObjDialog/Panel/OkButton")) << "second tap";
    EXPECT_EQ(label.text, Constansts::levelObj);
    EXPECT_FALSE(typer.canType);
    // The button is hidden and the label changed again so that a third tap repeating the work of
    // the second would be noticed.
    At(rt, "ObjDialog/Panel/OkButton").SetActive(false);
    label.text = "untouched";
    script.EmptyAreaClicked();
    EXPECT_FALSE(Active(rt, "ObjDialog/Panel/OkButton")) << "third tap";
    EXPECT_EQ(label.text, "untouched");
    EXPECT_EQ(script.tapCount, 3);

    script.OkClicked();
    // Only a stored 0 lets the click sound. This differs from the level start, which pauses all
    // audio only for an exact 1: a stored 2 leaves the audio running there but silences this
    // click.
    EXPECT_EQ(At(rt, "ButtonSound").GetComponent<AudioSource>()->IsPlaying(), sfx == 0);
    EXPECT_TRUE(Active(rt, "GameUI"));
    EXPECT_FALSE(Active(rt, "ObjDialog"));
    // OkClicked has to clear the count, because the same script instance is used again when the
    // dialog reopens. A leftover 3 would make the next taps count as the fourth and later.
    EXPECT_EQ(script.tapCount, 0);

    // Opened again (the diver sets off), it counts taps afresh: one tap is not enough.
    At(rt, "ObjDialog").SetActive(true);
    script.EmptyAreaClicked();
    EXPECT_FALSE(Active(rt, "ObjDialog/Panel/OkButton"));
  }
}

TEST_F(LevelFlowTest, BriefingShowsOkWhenATypingRunCompletes) {
  Constansts::levelNum = 3;
  FlowRuntime rt;
  ASSERT_TRUE(rt.LoadSceneFromJson("Level", BriefingScene(false)));
  At(rt, "ObjDialog").SetActive(true);
  rt.Seconds(1.5);
  Object& objText = At(rt, "ObjDialog/Panel/ObjText");
  // Two letters take about 2 x (a frame + 0.2 s) + 0.3 s, or roughly 0.75 s. The button must
  // therefore be missing at 0.5 s and present at 0.9 s, with no tap involved.
  objText.GetComponent<AutoType>()->TypeText("GO", objText.GetComponent<Text>());
  rt.Seconds(0.5);
  EXPECT_FALSE(Active(rt, "ObjDialog/Panel/OkButton"));
  rt.Seconds(0.4);
  EXPECT_TRUE(Active(rt, "ObjDialog/Panel/OkButton"));
}

// Deriving from LevelFlowTest keeps the clearing of the shared state around each typing test.
class AutoTypeTest : public LevelFlowTest {
 protected:
  AutoTypeTest() {
    // EXPECT is used because GoogleTest's ASSERT macros return from the function, which a
    // constructor does not allow.
    EXPECT_TRUE(rt.LoadSceneFromJson("Typing", R"({"objects": [{"name": "Typer", "components": [
      {"type": "Text", "text": "> "}, {"type": "AudioSource", "clip": "Click"},
      {"type": "AutoType"}]}]})"));
    rt.Frames(1);  // its start hook finds the click player
    typer = rt.Find("Typer")->GetComponent<AutoType>();
    label = rt.Find("Typer")->GetComponent<Text>();
    // Each completion adds its time, so the list's size tells how often the event fired and its
    // entries tell when.
    typer->OnComplete.Add([this] { completedAt.push_back(rt.Time().Now()); });
  }
  // Clicks are counted from the recorded one-shot events, not from whether the source is playing,
  // so clicks that follow each other closely are still counted one by one.
  size_t Clicks() const {
    size_t clicks = 0;
    for (const AudioRecord& r : rt.Audio().Recording()->Records())
      clicks += r.event == AudioEvent::OneShot && r.clip == "Click";
    return clicks;
  }

  // Declared first, the runtime exists before the constructor body loads the scene and outlives
  // the raw pointers below, which point into its objects.
  FlowRuntime rt;
  AutoType* typer = nullptr;
  Text* label = nullptr;
  std::vector<double> completedAt;
};

TEST_F(AutoTypeTest, TypesEveryLetterWithAClickAndCompletesAbout1_3SecondsLater) {
  bool removedCalled = false;
  // A handler added and removed before the run must stay silent, while the one from the fixture
  // must still be called.
  CompleteEvent::Id removed = typer->OnComplete.Add([&] { removedCalled = true; });
  typer->OnComplete.Remove(removed);

  double started = rt.Time().Now();
  typer->TypeText("ABCDE", label);
  // No frame has run since TypeText, so the first letter must be added inside the call itself.
  EXPECT_EQ(label->text, "> A") << "the first letter goes in at once; nothing is cleared";
  rt.Seconds(3);
  EXPECT_EQ(label->text, "> ABCDE");
  EXPECT_EQ(Clicks(), 5u);
  // This must be fatal, since the lines below read the first entry. It also rules out a second
  // completion during the three seconds.
  ASSERT_EQ(completedAt.size(), 1u);
  // Five times (a frame + 0.2 s), then 0.3 s.
  EXPECT_GE(completedAt[0] - started, 1.3);
  // Five pauses of 0.2 s and a frame plus the last 0.3 s come to about 1.38 s, so the limit leaves
  // roughly four frames for waits that end on a frame boundary.
  EXPECT_LE(completedAt[0] - started, 1.45);
  EXPECT_FALSE(removedCalled);
}

TEST_F(AutoTypeTest, StopTypingEndsTheRunAndStillCompletesOnce) {
  typer->TypeText("ABCDEFGHIJ", label);
  rt.Seconds(0.5);
  typer->StopTyping();
  double stopped = rt.Time().Now();
  std::string typed = label->text;
  // These two checks make sure the stop really fell in the middle: at least one letter is in and
  // at least one is still to come.
  ASSERT_GT(typed.size(), std::string("> ").size());
  ASSERT_LT(typed.size(), std::string("> ABCDEFGHIJ").size());
  rt.Seconds(3);
  EXPECT_EQ(label->text, typed) << "no letter after the stop";
  EXPECT_FALSE(typer->canType);
  ASSERT_EQ(completedAt.size(), 1u);
  // The routine leaves its loop when its current letter pause ends, then waits 0.3 s.
  EXPECT_GE(completedAt[0] - stopped, 0.3);
  // The worst case is a stop right at the beginning of a letter pause: all of its 0.2 s, the 0.3 s
  // wait and three frames of slack, 0.55 s together.
  EXPECT_LE(completedAt[0] - stopped, 0.3 + 0.2 + 3.0 / 60);
}

TEST_F(AutoTypeTest, LettersAreWholeUtf8Sequences) {
  // The hex escape ends at the "t" because that is not a hex digit, so no split of the literal is
  // needed. A following letter from a to f would be swallowed by the escape.
  typer->TypeText("\xC3\xA9t\xC3\xA9", label);  // "été"
  // Both bytes of the first letter must arrive together. Typing byte by byte would leave half a
  // sequence in the label, which is not valid UTF-8.
  EXPECT_EQ(label->text, "> \xC3\xA9");
  rt.Seconds(2);
  EXPECT_EQ(label->text, "> \xC3\xA9t\xC3\xA9");
  // Five bytes make three letters, so there are three clicks and not five.
  EXPECT_EQ(Clicks(), 3u);
}

}  // namespace
}  // namespace didud
