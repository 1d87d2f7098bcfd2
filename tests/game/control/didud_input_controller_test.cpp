// The shark controller: the pitch clamp, the velocity it sets from joystick, swim button
// and keys, the single timer start, the frozen shark of an ended level, and the bite.

#include <cmath>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/core/asset_catalogue.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/audio/sfx.h"
#include "game/control/didud_input_controller.h"
#include "game/state/constansts.h"
#include "game/state/saved_progress.h"
#include "support/audio_fixture.h"
#include "tests/game/control/timer_probe.h"

namespace didud {
namespace {

using test::TimerProbe;

// Runs the shark controller in a headless runtime and checks what its input does to the body, the
// animator, the sound records and the timer. A test builds a Level, may turn the shark or hold the
// stick beforehand, calls Start for the first frame, then feeds input through buttons, joystick or
// keys. Velocity and pose are read after further frames, while button handlers and messages show
// their effect at once. The flags for an ended level are static and outlive a runtime, so Level
// resets them when it is built and when it goes. Expected numbers rest on a frame of 1/60 s and on
// the speeds written in the scene.
void RegisterTypes(TypeRegistry& r) {
  r.Register<Sfx>();
  r.Register<DidudInputController>();
  r.Register<TimerProbe>();
}

// A shark that bites only while swimming: pressed while idle, the trigger stays up, so a
// test can watch the controller clear it again. The bite plays for half a second.
constexpr const char* kSharkAnimation = R"({
  "parameters": {"Swim": {"type": "bool"}, "Attack": {"type": "trigger"}},
  "clips": {"bite": {"length": 0.5}},
  "layers": [{"name": "Base", "default": "Idle",
    "states": [{"name": "Idle"}, {"name": "Swim"}, {"name": "Attack", "clip": "bite"}],
    "transitions": [
      {"from": "Idle", "to": "Swim", "conditions": [{"param": "Swim", "is": true}]},
      {"from": "Swim", "to": "Idle", "conditions": [{"param": "Swim", "is": false}]},
      {"from": "Swim", "to": "Attack", "conditions": [{"param": "Attack"}]},
      {"from": "Attack", "to": "Swim", "exitTime": 1}]}]})";

// Gravity is off, so vertical speed comes from the controller alone. The shark has no position of
// its own and starts at the origin, which the countdown test compares against. Background music is
// off so that it adds nothing to the audio records.
constexpr const char* kLevel = R"({"objects": [
  {"name": "Joystick", "components": [{"type": "Joystick"}]},
  {"name": "SwimButton", "components": [{"type": "Button"}]},
  {"name": "AttackButton", "components": [{"type": "Button"}]},
  {"name": "SoundManager", "components": [{"type": "AudioSource"},
                                          {"type": "Sfx", "playBgMusic": false}]},
  {"name": "Didud", "components": [
    {"type": "Rigidbody", "useGravity": false},
    {"type": "SphereCollider"},
    {"type": "Animator", "controller": "Shark"},
    {"type": "DidudInputController", "rotationSpeed": 90, "moveSpeed": 3,
     "swimButton": "/SwimButton", "attackButton": "/AttackButton", "attackSound": "Bite",
     "sfx": "/SoundManager"}]}]})";

// Must equal "moveSpeed" in kLevel: expected velocities and distances are computed from this
// constant, while the controller reads the scene.
constexpr float kMoveSpeed = 3;

// The level scene cut down to the shark, its two buttons, the joystick and the sound
// service; `Start` runs the first frame, in which the controller starts.
struct Level {
  // Declared first, so it is built before the constructor body uses it. The pointers below point
  // into its scene and hold just as long as the runtime and the objects do.
  HeadlessRuntime rt{{.registerTypes = RegisterTypes}};
  Object* shark = nullptr;
  DidudInputController* controller = nullptr;
  Rigidbody* body = nullptr;
  Animator* animator = nullptr;

  // The clip and the animation controller are registered before the scene loads, as the scene
  // refers to both by name. No frame runs here, so a test can still change the pose, the input or
  // the stored settings before the controller starts.
  Level() {
    Constansts::Reset();
    test::AddClip(rt, "Bite", {.seconds = 0.3});
    std::string file = rt.TempPath() + "/Shark.json";
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // file is complete before the catalogue is given its path.
    std::ofstream(file) << kSharkAnimation;
    rt.Assets().Add(AssetKind::Controller, "Shark", file);
    // EXPECT and not ASSERT, because a fatal gtest assertion returns from the function in a way a
    // constructor does not allow.
    EXPECT_TRUE(rt.LoadSceneFromJson("Level", kLevel));
    shark = rt.Find("Didud");
    controller = shark->GetComponent<DidudInputController>();
    body = shark->GetComponent<Rigidbody>();
    animator = shark->GetComponent<Animator>();
  }
  // The test of the ended level leaves a flag raised; without this reset it would reach whatever
  // runs next in the same process.
  ~Level() { Constansts::Reset(); }

  void Start() { rt.Frames(1); }
  Button& ButtonOf(const char* name) { return *rt.Find(name)->GetComponent<Button>(); }
  // The scene has no "Time" object, so a test decides whether the request to start finds a
  // listener, and when that listener appears.
  TimerProbe& AddTimer() { return *rt.CreateObject("Time").AddComponent<TimerProbe>(); }
  bool Swimming() { return animator->GetBool("Swim"); }
  // Counts over the whole life of the runtime, so a second bite reads as 2, not 1. A bite that was
  // played but muted is left out, which lets the settings test tell a silent attack from a heard
  // one.
  int BitesHeard() {
    int heard = 0;
    for (const AudioRecord& r : test::Recording(rt).Records())
      heard += r.clip == "Bite" && r.audible &&
               (r.event == AudioEvent::Play || r.event == AudioEvent::OneShot);
    return heard;
  }
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// 0..360 degrees, the difference the short way round.
float AngleGap(float a, float b) {
  // For 359 and 1 the difference is 358, over 180, so the gap is 2. For 339.17 and -20.83 it is
  // 360, which the modulo turns into 0, so signed and 0..360 angles can be compared directly.
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180 ? 360 - d : d;
}

// The switch between the bounds lies between 154 and 155, not at 180, halfway round: 170 is nearer
// to 25 than to 335, yet it goes to 335. Results are in 0..360, so a lower bound of -25 comes back
// as 335 and an input of 360 as 0.
TEST(DidudInputControllerTest, ClampAngleKeepsPitchWithin25DegreesEitherWay) {
  struct Case {
    float angle, expected;
  };
  // The boundaries: 154 still folds to the upper bound and 155 to the lower (-25 = 335);
  // the last three are wrapped into 0..360 first.
  const Case cases[] = {{0, 0},     {10, 10},   {25, 25},   {40, 25},   {100, 25},
                        {154, 25},  {155, 335}, {170, 335}, {300, 335}, {335, 335},
                        {350, 350}, {360, 0},   {-10, 350}, {370, 10},  {-90, 335}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(DidudInputController::ClampAngle(c.angle, -25, 25), c.expected) << c.angle;
}

TEST(DidudInputControllerTest, JoystickUpWithoutSwimRisesAtMoveSpeedAndGoesNowhereElse) {
  Level level;
  level.Start();
  // The stick stays where it is put until ReleaseJoystick, so the climb goes on through the full
  // second measured below.
  level.rt.Ui().HoldJoystick({0, 1});
  level.rt.Frames(1);
  ExpectNear(level.body->Velocity(), {0, kMoveSpeed, 0}, 1e-4f, "joystick up");
  EXPECT_FALSE(level.Swimming());

  // Over 60 frames a climb of 3 units a second gives 3; the same step taken once a frame would
  // give 180.
  glm::vec3 before = level.shark->Position();
  level.rt.Seconds(1);
  glm::vec3 moved = level.shark->Position() - before;
  EXPECT_NEAR(moved.y, kMoveSpeed, 0.1f) << "units per second, not per frame";
  EXPECT_NEAR(glm::length(glm::vec2(moved.x, moved.z)), 0, 1e-4f);

  level.rt.Ui().ReleaseJoystick();
  level.rt.Frames(1);
  // Compared exactly: the controller writes a zero velocity, where a body left to slow down would
  // still hold a remainder.
  EXPECT_EQ(level.body->Velocity(), glm::vec3(0.0f)) << "replaced, not kept, once let go";
}

// Heading 0 faces +z and 90 faces +x. The nose's direction is used without its vertical part and
// is not stretched back to full length, so a pitched shark swims level but slower.
TEST(DidudInputControllerTest, SwimDrivesAlongTheHeadingWithoutClimbing) {
  struct Case {
    float heading, pitch;
    glm::vec3 velocity;
  };
  // The horizontal share of a nose tilted by 20 degrees: 3 × cos 20° is about 2.82. A pitch of 340
  // is -20 and has the same cosine, so both tilted cases share the value.
  const float tilted = kMoveSpeed * std::cos(glm::radians(20.0f));
  const Case cases[] = {
      {0, 0, {0, 0, kMoveSpeed}},
      {90, 0, {kMoveSpeed, 0, 0}},
      {0, 20, {0, 0, tilted}},  // the nose's tilt costs speed but lifts nothing
      {270, 340, {-tilted, 0, 0}},
  };
  for (const Case& c : cases) {
    Level level;
    // Set before the first frame, so the controller starts from this pose.
    level.shark->SetEulerAngles({c.pitch, c.heading, 0});
    level.rt.Ui().HoldJoystick({0, 0});  // held, so the pitch is not levelled
    level.Start();
    level.ButtonOf("SwimButton").RunPointerDown();
    level.rt.Frames(1);
    std::string what = std::to_string(c.heading) + "/" + std::to_string(c.pitch);
    ExpectNear(level.body->Velocity(), c.velocity, 1e-3f, what);
    EXPECT_TRUE(level.Swimming()) << what;

    level.ButtonOf("SwimButton").RunPointerUp();
    // One frame is needed before reading the velocity, since the handler records the release and
    // the frame's update writes the new speed.
    level.rt.Frames(1);
    EXPECT_EQ(level.body->Velocity(), glm::vec3(0.0f)) << what;
    EXPECT_FALSE(level.Swimming()) << what;
  }
}

// The key axis feeds moveValue, which scales the move speed: 0.5 gives 1.5 units a second and -1
// gives 3 backwards. The swim animation hangs on the value cut to a whole number, so it needs a
// full 1, and going backwards does not play it.
TEST(DidudInputControllerTest, KeyAxisDrivesWhileSwimIsNotHeldAndOnlyFullForwardSwims) {
  struct Case {
    const char* key;  // or null
    float analog;     // the axis's analog source
    float moveValue;
    bool swim;
  };
  const Case cases[] = {
      {"Up", 0, 1, true},
      {nullptr, 0.5f, 0.5f, false},  // truncated to 0: drifting forward is not swimming
      {"Down", 0, -1, false},
  };
  for (const Case& c : cases) {
    Level level;
    level.Start();
    // A key gives the full axis value within one frame, with no ramp, which is why a single frame
    // is enough for the exact comparison.
    if (c.key) level.rt.Input().KeyDown(c.key);
    level.rt.Input().SetAxisSource("Vertical", c.analog);
    level.rt.Frames(1);
    EXPECT_FLOAT_EQ(level.controller->moveValue, c.moveValue) << c.moveValue;
    ExpectNear(level.body->Velocity(), {0, 0, c.moveValue * kMoveSpeed}, 1e-4f,
               std::to_string(c.moveValue));
    EXPECT_EQ(level.Swimming(), c.swim) << c.moveValue;

    // The swim button wins over the keys while it is held.
    level.ButtonOf("SwimButton").RunPointerDown();
    level.rt.Frames(1);
    // The "Down" case shows it best: the key is still held at -1, yet the button makes the value
    // 1.
    EXPECT_FLOAT_EQ(level.controller->moveValue, 1) << c.moveValue;
    EXPECT_TRUE(level.Swimming()) << c.moveValue;
  }
}

TEST(DidudInputControllerTest, HeadingTurnsAtRotationSpeedPitchIsClampedAndLevelledRollRemoved) {
  {
    // Half a second at 90 degrees a second turns to 45; a full second the other way gives 45 - 90
    // = -45, which reads as 315.
    Level level;
    level.Start();
    level.rt.Ui().HoldJoystick({1, 0});
    level.rt.Seconds(0.5);  // 90 degrees a second
    EXPECT_NEAR(level.shark->EulerAngles().y, 45, 0.01f) << "full right turns right";
    level.rt.Ui().HoldJoystick({-1, 0});
    level.rt.Seconds(1);
    EXPECT_NEAR(level.shark->EulerAngles().y, 315, 0.01f);
  }

  struct Case {
    glm::vec3 start;
    float clamped;
  };
  // Pitches above, below and inside the limits, each with a roll to remove. The pitch of -40 is
  // stopped at -25 and therefore reads as 335.
  const Case cases[] = {{{40, 30, 10}, 25}, {{-40, 30, 170}, 335}, {{10, 200, 90}, 10}};
  for (const Case& c : cases) {
    Level level;
    level.shark->SetEulerAngles(c.start);
    // A stick held at the centre still counts as held. Without it the pitch would ease towards
    // level during the frames below and the clamped value could not be seen.
    level.rt.Ui().HoldJoystick({0, 0});
    level.Start();
    level.rt.Frames(3);
    glm::vec3 held = level.shark->EulerAngles();
    std::string what = std::to_string(c.start.x);
    EXPECT_LT(AngleGap(held.x, c.clamped), 0.01f) << what << ": held, the pitch stays clamped";
    EXPECT_LT(AngleGap(held.y, c.start.y), 0.01f) << what;
    EXPECT_LT(AngleGap(held.z, 0), 0.01f) << what << ": no roll";

    // Let go: a sixth of the way back to level each 1/60 s frame (10 × frame time).
    level.rt.Ui().ReleaseJoystick();
    level.rt.Frames(1);
    // Easing must run through zero: -25 × 5/6 is -20.83, close to level, while 335 × 5/6 would be
    // 279. AngleGap accepts the negative result.
    float signedPitch = c.clamped > 180 ? c.clamped - 360 : c.clamped;
    glm::vec3 easing = level.shark->EulerAngles();
    EXPECT_LT(AngleGap(easing.x, signedPitch * 5 / 6), 0.01f) << what;
    EXPECT_LT(AngleGap(easing.y, c.start.y), 0.01f) << what;
    // Some 61 frames of easing leave 25 × (5/6)^61, about 0.0004 degrees, well inside the
    // tolerance.
    level.rt.Seconds(1);
    glm::vec3 levelled = level.shark->EulerAngles();
    EXPECT_LT(AngleGap(levelled.x, 0), 0.01f) << what;
    EXPECT_LT(AngleGap(levelled.y, c.start.y), 0.01f) << what;
    EXPECT_LT(AngleGap(levelled.z, 0), 0.01f) << what;
  }
}

// The guard is the controller's own flag, not an answer from the timer: it goes up with the first
// press whether or not a listener exists.
TEST(DidudInputControllerTest, OnlyTheFirstSwimPressAsksTimeToStart) {
  {
    Level level;
    TimerProbe& timer = level.AddTimer();
    level.Start();
    Button& swim = level.ButtonOf("SwimButton");
    // Two presses fall within one frame and a third comes after it, so neither a quick double
    // press nor a later one may ask again.
    swim.RunPointerDown();
    swim.RunPointerUp();
    swim.RunPointerDown();
    level.rt.Frames(1);
    swim.RunPointerUp();
    swim.RunPointerDown();
    EXPECT_EQ(timer.starts, 1);
    EXPECT_TRUE(level.controller->isTimerStarted);
  }
  {
    Level level;  // a level without a timer
    level.Start();
    level.ButtonOf("SwimButton").RunPointerDown();
    EXPECT_TRUE(level.controller->isTimerStarted) << "asked once, even with no one to hear";
    for (const LogLine& line : level.rt.Log().Recent())
      EXPECT_NE(line.level, LogLevel::Error) << line.text;
    // Now there is a listener, so a count of 0 shows that no request was sent, not that one went
    // unheard.
    TimerProbe& late = level.AddTimer();
    level.ButtonOf("SwimButton").RunPointerUp();
    level.ButtonOf("SwimButton").RunPointerDown();
    EXPECT_EQ(late.starts, 0) << "never asked again in this level";
  }
}

TEST(DidudInputControllerTest, KeysAndTheTriggerStartTheCountdownOnceTheSwimButtonShows) {
  struct Case {
    const char* key;  // or null
    float trigger;
  };
  // The weakest input, 0.6, still covers 0.6 × 3 × 0.5 s = 0.9 units in 30 frames, above the 0.5
  // asked for below.
  for (Case c : {Case{"Up", 0}, Case{"Down", 0}, Case{nullptr, 0.6f}}) {
    std::string what = c.key ? c.key : "trigger";
    Level level;
    TimerProbe& timer = level.AddTimer();
    // Taken while the button is active, because a search by name passes over inactive objects.
    Object& swimButton = *level.rt.Find("SwimButton");
    swimButton.SetActive(false);  // the title card or the briefing is up
    level.Start();
    if (c.key) level.rt.Input().KeyDown(c.key);
    level.rt.Input().SetAxisSource("Vertical", c.trigger);
    level.rt.Frames(30);
    EXPECT_EQ(level.shark->Position(), glm::vec3(0)) << what << ": no swimming yet";
    EXPECT_EQ(timer.starts, 0) << what;

    // The key or trigger is still held from before, so showing the button is enough to set the
    // shark moving; no new press is needed.
    swimButton.SetActive(true);
    level.rt.Frames(30);
    EXPECT_GT(glm::length(level.shark->Position()), 0.5f) << what;
    EXPECT_EQ(timer.starts, 1) << what;
    // Keys and button share one started flag, so a button press after a start by key adds no
    // second request.
    level.ButtonOf("SwimButton").RunPointerDown();
    level.ButtonOf("SwimButton").RunPointerUp();
    level.rt.Frames(5);
    EXPECT_EQ(timer.starts, 1) << what << ": asked once";
  }
}

TEST(DidudInputControllerTest, EndedLevelFreezesTheSharkButItsButtonsStillWork) {
  // One flag for each round; the Level built inside the loop has cleared both, so each is shown to
  // freeze the shark alone.
  for (bool* ended : {&Constansts::isLevelFail, &Constansts::isLevelComplete}) {
    Level level;
    TimerProbe& timer = level.AddTimer();
    level.Start();
    // Stick and key stay held past the end of the level, so it is the freeze that stops the shark
    // and not a lack of input.
    level.rt.Ui().HoldJoystick({1, 1});
    level.rt.Input().KeyDown("Up");
    level.rt.Frames(5);
    ASSERT_GT(glm::length(level.body->Velocity()), 1.0f) << "moving before the level ends";

    *ended = true;
    // The controller notices the flag in its update and makes the body kinematic there, so the
    // resting pose is read after this frame.
    level.rt.Frames(1);
    EXPECT_TRUE(level.body->IsKinematic());
    glm::vec3 position = level.shark->Position();
    glm::quat rotation = level.shark->Rotation();
    level.rt.Input().KeyDown("Space");
    level.rt.Frames(30);
    EXPECT_EQ(level.shark->Position(), position) << "joystick and keys no longer move it";
    EXPECT_EQ(level.shark->Rotation(), rotation) << "nor turn it";
    EXPECT_EQ(level.BitesHeard(), 0) << "Space is ignored";
    EXPECT_FALSE(level.animator->GetBool(level.controller->attack));

    level.ButtonOf("SwimButton").RunPointerDown();
    EXPECT_TRUE(level.controller->isSwimPressed);
    EXPECT_TRUE(level.Swimming());
    // The held "Up" key had already started the timer before the level ended, so this press leaves
    // the count at 1.
    EXPECT_EQ(timer.starts, 1);
    level.ButtonOf("AttackButton").RunPointerDown();
    EXPECT_EQ(level.BitesHeard(), 1);
    level.rt.Frames(10);
    EXPECT_EQ(level.shark->Position(), position) << "pressing swim moves it no more";
  }
}

TEST(DidudInputControllerTest, AttackSetsTheTriggerClearsItATenthLaterAndBitesThroughSfx) {
  for (int stored : {0, 1}) {
    Level level;
    // Written before the first frame. The round with 0 stores nothing, so it covers a player with
    // no saved setting, whose effects are on; a stored 1 turns them off.
    if (stored) saved::Write(level.rt.Prefs(), saved::kSfx, stored);
    level.Start();
    int id = level.controller->attack;
    EXPECT_EQ(id, Animator::StringToHash("Attack"));

    level.ButtonOf("AttackButton").RunPointerDown();
    EXPECT_TRUE(level.animator->GetBool(id)) << stored;
    EXPECT_EQ(level.BitesHeard(), stored == 0 ? 1 : 0) << "the effects switch decides";
    // The clearing is due at 0.1 s. Three frames fall short of it and seven in all pass it, so
    // both sides of the limit are checked without relying on the exact frame.
    level.rt.Frames(3);  // 0.05 s
    EXPECT_TRUE(level.animator->GetBool(id)) << stored;
    level.rt.Frames(4);  // 0.117 s
    EXPECT_FALSE(level.animator->GetBool(id)) << stored;
    EXPECT_EQ(level.animator->CurrentStateName(0), "Idle") << "an idle shark never bit";
    level.ButtonOf("AttackButton").RunPointerUp();  // nothing listens for it
  }
}

TEST(DidudInputControllerTest, AttackWhileTheBiteStatePlaysIsIgnored) {
  Level level;
  level.Start();
  // In the test animation a bite can be reached from "Swim" alone, so the shark must be swimming
  // before it attacks.
  level.controller->SwimPressed();
  level.rt.Frames(1);
  ASSERT_EQ(level.animator->CurrentStateName(0), "Swim");

  level.rt.Input().KeyDown("Space");
  level.rt.Frames(1);
  ASSERT_EQ(level.animator->CurrentStateName(0), "Attack");
  EXPECT_EQ(level.BitesHeard(), 1);

  // The message the contact rules send on a bite, mid-bite: no trigger, no sound.
  level.shark->SendMessage("AttackPressed");
  // The move into the bite state used up the trigger that Space had set, so a raised trigger here
  // could come just from the message.
  EXPECT_FALSE(level.animator->GetBool(level.controller->attack));
  EXPECT_EQ(level.BitesHeard(), 1);

  // The bite lasts 0.5 s and leaves at its end; swim is still pressed, so the shark returns to
  // "Swim" and stays there. Space is held all along, and the final count of 2 shows that holding
  // it does not repeat the bite.
  level.rt.Seconds(0.6);
  ASSERT_EQ(level.animator->CurrentStateName(0), "Swim");
  level.shark->SendMessage("AttackPressed");
  EXPECT_TRUE(level.animator->GetBool(level.controller->attack)) << "bites again once done";
  EXPECT_EQ(level.BitesHeard(), 2);
}

}  // namespace
}  // namespace didud
