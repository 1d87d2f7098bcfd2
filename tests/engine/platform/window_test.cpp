// The window layer: SDL events (built by hand, no display needed) as the input state sees
// them, and a real window on SDL's offscreen driver when this machine can open one.

#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/desktop_device.h"
#include "engine/platform/window.h"
#include "engine/runtime/headless_runtime.h"
#include "engine/ui/ui_system.h"
#include "sdl_input.h"

namespace didud {
namespace {

// A joystick with no dead zone of its own, so it reads exactly the source it is given.
constexpr const char* kStickScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Stick", "components": [
      {"type": "RectTransform", "sizeDelta": [200, 200]},
      {"type": "Image"},
      {"type": "Joystick", "deadZone": 0}]}]}
]})";

// The scancode defaults to unknown for tests that look at the key by its name. Tests that steer
// with W, A, S or D pass it as well, since it gives the key's place on the keyboard.
SDL_Event Key(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = scancode;
  return e;
}

// x and y are whole window points from the top-left. A `which` of SDL_TOUCH_MOUSEID marks a mouse
// event that SDL made out of a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

// No button state is filled in, so whether the motion counts as a drag rests on the button events
// translated before it.
SDL_Event MouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// x and y are fractions of the window from its top-left, 0 to 1, not points or pixels. The default
// device matters only in not being SDL_MOUSE_TOUCHID, SDL's mark for touches it makes from the
// mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// One event carries one axis, so moving a stick diagonally takes two. Sticks range from -32768 to
// 32767, triggers from 0 to 32767.
SDL_Event PadAxis(Uint8 axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = axis;
  e.caxis.value = value;
  return e;
}

SDL_Event PadButton(Uint32 type, Uint8 button) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.button = button;
  return e;
}

// Null when no touch has that id. A touch that has just ended is still found until a frame has
// run. Look it up again after each event instead of keeping the pointer, which points into the
// list Touches() gives.
const Touch* FindTouch(const InputState& input, int fingerId) {
  for (const Touch& t : input.Touches())
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

// The tolerance absorbs the rounding of diagonals and of fractions cut to a whole Sint16. Positive
// y is up, as the W case expects.
void ExpectStick(const UiSystem& ui, glm::vec2 axes, const std::string& what) {
  EXPECT_NEAR(ui.JoystickAxes().x, axes.x, 1e-4) << what;
  EXPECT_NEAR(ui.JoystickAxes().y, axes.y, 1e-4) << what;
}

// A point maps to ((x + 0.5) * scale, height - (y + 0.5) * scale) in pixels. In the last case the
// scale is 2, so (100, 300) gives 100.5 * 2 = 201 and 720 - 300.5 * 2 = 119.
TEST(SdlInputTest, TheMouseIsAFingerOnABottomLeftPixelScreen) {
  struct Case {
    ScreenSize points, pixels;
    int x, y;
    glm::vec2 screen;
  };
  // SDL names whole points from the top-left; the mouse stands at the centre of one.
  const Case cases[] = {
      {{1280, 720}, {1280, 720}, 0, 0, {0.5f, 719.5f}},
      {{1280, 720}, {1280, 720}, 1279, 719, {1279.5f, 0.5f}},
      {{1280, 720}, {1280, 720}, 100, 600, {100.5f, 119.5f}},
      // A desktop scaling the window by 2: a point is 2x2 pixels.
      {{640, 360}, {1280, 720}, 100, 300, {201, 119}},
  };
  for (const Case& c : cases) {
    // The button is not let go within a case, so each case needs its own runtime and SdlInput to
    // start with no finger down.
    HeadlessRuntime rt;
    InputState& input = rt.Input();
    SdlInput sdl;
    // The sizes must be known before the event is translated, because the position is converted at
    // that moment.
    sdl.SetMetrics({c.points, c.pixels});
    sdl.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, c.x, c.y), input);
    const Touch* touch = FindTouch(input, InputState::kMousePointer);
    ASSERT_NE(touch, nullptr) << c.x << "," << c.y;
    EXPECT_EQ(touch->position, c.screen) << c.x << "," << c.y;
    // One press shows up in two places: as a touch held in the state and as an entry in the queue
    // of pointer events. Both must carry the same converted position.
    std::vector<PointerEvent> events = input.TakePointerEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].phase, PointerPhase::Down);
    EXPECT_EQ(events[0].position, c.screen);
  }
}

TEST(SdlInputTest, OnlyTheLeftButtonDragsAndSdlsMouseCopiesOfTouchesAreDropped) {
  HeadlessRuntime rt;
  InputState& input = rt.Input();
  SdlInput sdl;
  sdl.Translate(MouseMotion(5, 5), input);  // no button down: hovering is no touch
  sdl.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT), input);
  sdl.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), input);
  // The hover, the right button and the copy of a touch must leave no trace in either place. If
  // the copy got through, one finger on a touch screen would count as two pointers.
  EXPECT_TRUE(input.Touches().empty());
  EXPECT_TRUE(input.TakePointerEvents().empty());

  sdl.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 700), input);
  sdl.Translate(MouseMotion(30, 690), input);
  sdl.Translate(MouseButton(SDL_MOUSEBUTTONUP, 40, 680), input);
  std::vector<PointerEvent> events = input.TakePointerEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].phase, PointerPhase::Down);
  EXPECT_EQ(events[1].phase, PointerPhase::Move);
  // No SetMetrics was called, so the starting size applies, 720 pixels high at one pixel a point:
  // 720 - 690.5 = 29.5.
  EXPECT_EQ(events[1].position, glm::vec2(30.5f, 29.5f));
  EXPECT_EQ(events[2].phase, PointerPhase::Up);
  for (const PointerEvent& e : events) EXPECT_EQ(e.pointerId, InputState::kMousePointer);
  sdl.Translate(MouseMotion(50, 50), input);  // released: moving is no drag
  // The earlier take emptied the queue, so anything found here would have come from the motion
  // after the release.
  EXPECT_TRUE(input.TakePointerEvents().empty());
}

TEST(SdlInputTest, TouchesScaleToTheDrawableAndGetSmallReusedIds) {
  HeadlessRuntime rt;
  InputState& input = rt.Input();
  SdlInput sdl;
  // Fractions are scaled by the pixel size, not the point size, and get no half-point shift: 0.25
  // gives 0.25 * 1280 = 320 across and 720 - 0.25 * 720 = 540 up.
  sdl.SetMetrics({{640, 360}, {1280, 720}});
  // SDL's finger ids are whatever the driver says; InputState sees 0, 1, ...
  sdl.Translate(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f), input);
  sdl.Translate(Finger(SDL_FINGERDOWN, 42, 1.0f, 1.0f), input);
  // This reuses finger id 42 on purpose. Were the device ignored, it would add a third touch or
  // move the second one away from the corner.
  sdl.Translate(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), input);  // the mouse
  ASSERT_EQ(input.Touches().size(), 2u);
  EXPECT_EQ(input.Touches()[0].fingerId, 0);
  EXPECT_EQ(input.Touches()[0].position, glm::vec2(320, 540));
  EXPECT_EQ(input.Touches()[1].fingerId, 1);
  EXPECT_EQ(input.Touches()[1].position, glm::vec2(1280, 0));

  sdl.Translate(Finger(SDL_FINGERMOTION, 9001, 0.5f, 0.5f), input);
  EXPECT_EQ(FindTouch(input, 0)->position, glm::vec2(640, 360));
  sdl.Translate(Finger(SDL_FINGERUP, 9001, 0.5f, 0.5f), input);
  EXPECT_EQ(FindTouch(input, 0)->phase, TouchPhase::Ended);
  // The lifted touch stays listed as Ended until this frame has run. Only then does the next
  // finger get id 0 with no old entry in front of it for FindTouch to return.
  rt.Frames(1);
  // The first finger's id is free again; the second finger keeps its own.
  sdl.Translate(Finger(SDL_FINGERDOWN, 77, 0.0f, 0.0f), input);
  EXPECT_EQ(FindTouch(input, 0)->position, glm::vec2(0, 720));
  EXPECT_EQ(FindTouch(input, 1)->position, glm::vec2(1280, 0));
}

TEST(SdlInputTest, KeysGoBySdlNameAndRepeatsAreNoNewPress) {
  HeadlessRuntime rt;
  InputState& input = rt.Input();
  SdlInput sdl;
  sdl.Translate(Key(SDL_KEYDOWN, SDLK_ESCAPE), input);
  sdl.Translate(Key(SDL_KEYDOWN, SDLK_c), input);
  sdl.Translate(Key(SDL_KEYDOWN, SDLK_UP), input);
  sdl.Translate(Key(SDL_KEYDOWN, SDLK_LEFT), input);
  EXPECT_TRUE(input.GetKeyDown("Escape"));
  // SDL's own name for this key is the capital "C", and the lower-case name has to find it too.
  EXPECT_TRUE(input.GetKeyDown("c"));
  EXPECT_EQ(input.GetAxis("Vertical"), 1.0f);
  EXPECT_EQ(input.GetAxis("Horizontal"), -1.0f);
  // Ends the frame in which the keys went down, so that GetKeyDown below can be true only for a
  // new press.
  rt.Frames(1);

  SDL_Event repeat = Key(SDL_KEYDOWN, SDLK_c);
  // SDL sets this mark on the key-down events it repeats while a key is held. Taken as presses,
  // they would fire an action again and again.
  repeat.key.repeat = 1;
  sdl.Translate(repeat, input);
  sdl.Translate(Key(SDL_KEYUP, SDLK_ESCAPE), input);
  sdl.Translate(Key(SDL_KEYUP, SDLK_p), input);  // went down before the window had focus
  EXPECT_FALSE(input.GetKeyDown("c"));
  EXPECT_TRUE(input.GetKey("c"));
  EXPECT_TRUE(input.GetKeyUp("Escape"));
  // A release without a recorded press is dropped, so the game does not see the end of a press it
  // was never told of.
  EXPECT_FALSE(input.GetKeyUp("p"));
}

// Opposite keys cancel and a diagonal is brought to length 1: W with D is (1, 1) / 1.414, about
// (0.707, 0.707), so it is no faster than W alone. With W, A and D held, A and D cancel and leave
// (0, 1).
TEST(SdlInputTest, WasdAndTheLeftStickDriveTheJoystick) {
  struct Case {
    std::vector<SDL_Scancode> keys;
    glm::vec2 axes;
  };
  const float d = 0.70710677f;
  const Case cases[] = {
      {{SDL_SCANCODE_W}, {0, 1}},
      {{SDL_SCANCODE_S}, {0, -1}},
      {{SDL_SCANCODE_A}, {-1, 0}},
      {{SDL_SCANCODE_D}, {1, 0}},
      {{SDL_SCANCODE_W, SDL_SCANCODE_D}, {d, d}},
      {{SDL_SCANCODE_S, SDL_SCANCODE_A}, {-d, -d}},
      {{SDL_SCANCODE_W, SDL_SCANCODE_S}, {0, 0}},
      {{SDL_SCANCODE_W, SDL_SCANCODE_A, SDL_SCANCODE_D}, {0, 1}},
  };
  for (const Case& c : cases) {
    HeadlessRuntime rt;
    // The axes are read from the UI's joystick, so a scene holding one must be loaded before the
    // keys can drive it.
    ASSERT_TRUE(rt.LoadSceneFromJson("Stick", kStickScene));
    InputState& input = rt.Input();
    SdlInput sdl;
    std::string what;
    for (SDL_Scancode key : c.keys) {
      sdl.Translate(Key(SDL_KEYDOWN, SDL_GetKeyFromScancode(key), key), input);
      what += SDL_GetScancodeName(key);
    }
    ExpectStick(rt.Ui(), c.axes, what);
    for (SDL_Scancode key : c.keys)
      sdl.Translate(Key(SDL_KEYUP, SDL_GetKeyFromScancode(key), key), input);
    ExpectStick(rt.Ui(), {0, 0}, what + " let go");
    // A joystick held at its centre also reads (0, 0), so the axes alone do not show that it was
    // let go.
    EXPECT_FALSE(rt.Ui().JoystickHeld()) << what;
  }

  HeadlessRuntime rt;
  ASSERT_TRUE(rt.LoadSceneFromJson("Stick", kStickScene));
  InputState& input = rt.Input();
  SdlInput sdl;
  sdl.Translate(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767), input);
  ExpectStick(rt.Ui(), {1, 0}, "stick right");
  // Each axis keeps its last value until another event changes it. Without this zero the push
  // along y would read as a diagonal.
  sdl.Translate(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0), input);
  sdl.Translate(PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768), input);
  ExpectStick(rt.Ui(), {0, 1}, "stick pushed away: up, though SDL's y points down");
  // Halfway between the dead zone's edge and full travel reads half.
  sdl.Translate(PadAxis(SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(0.6f * 32767)), input);
  // The reading restarts from zero at the dead zone's edge, which these numbers put at 0.2: (0.6 -
  // 0.2) / (1 - 0.2) = 0.5. This keeps the stick from jumping as it leaves the dead zone.
  ExpectStick(rt.Ui(), {0, -0.5f}, "stick 0.6 down");
  sdl.Translate(PadAxis(SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(0.15f * 32767)), input);
  ExpectStick(rt.Ui(), {0, 0}, "resting off-centre, inside the dead zone");
  EXPECT_FALSE(rt.Ui().JoystickHeld());

  sdl.Translate(PadAxis(SDL_CONTROLLER_AXIS_LEFTY, 0), input);
  sdl.Translate(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767), input);
  sdl.Translate(Key(SDL_KEYDOWN, SDLK_w, SDL_SCANCODE_W), input);
  // The keys replace the stick and are not added to it: with x still fully right, a sum would give
  // a diagonal.
  ExpectStick(rt.Ui(), {0, 1}, "W held wins over the stick");
  sdl.Translate(Key(SDL_KEYUP, SDLK_w, SDL_SCANCODE_W), input);
  // No new axis event is sent here, so the stick's position must have been remembered while W
  // overrode it.
  ExpectStick(rt.Ui(), {1, 0}, "W let go: the stick again");
}

TEST(SdlInputTest, TheTriggerSwimsAndTheSouthButtonIsSpace) {
  HeadlessRuntime rt;
  InputState& input = rt.Input();
  SdlInput sdl;
  sdl.Translate(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767), input);
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1.0f);
  // The trigger needs a dead zone as well: 1000 / 32767 is about 0.03, and passing that on would
  // make a resting trigger swim slowly.
  sdl.Translate(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1000), input);  // 0.03: at rest
  EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
  sdl.Translate(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767), input);
  EXPECT_EQ(input.GetAxis("Vertical"), 0.0f) << "the left trigger is not the swim";

  sdl.Translate(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B), input);
  EXPECT_FALSE(input.GetKey("Space"));
  sdl.Translate(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A), input);
  EXPECT_TRUE(input.GetKeyDown("Space"));
  rt.Frames(1);
  // The keyboard's Space and the pad's button together: Space is up only when both are.
  sdl.Translate(Key(SDL_KEYDOWN, SDLK_SPACE), input);
  sdl.Translate(PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A), input);
  EXPECT_TRUE(input.GetKey("Space"));
  // Space was already down from the pad, so the keyboard joining in is no second press, and the
  // pad leaving is no release.
  EXPECT_FALSE(input.GetKeyDown("Space"));
  sdl.Translate(Key(SDL_KEYUP, SDLK_SPACE), input);
  EXPECT_TRUE(input.GetKeyUp("Space"));
  EXPECT_FALSE(input.GetKey("Space"));
}

TEST(SdlInputTest, TheDpadIsTheArrowsTheEastButtonTheBackKeyAndAFlickOneFocusStep) {
  HeadlessRuntime rt;
  InputState& input = rt.Input();
  SdlInput sdl;
  struct Case {
    Uint8 button;
    const char* key;
  };
  for (Case c :
       {Case{SDL_CONTROLLER_BUTTON_DPAD_UP, "Up"}, Case{SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Down"},
        Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, "Left"},
        Case{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "Right"}, Case{SDL_CONTROLLER_BUTTON_B, "Escape"}}) {
    sdl.Translate(PadButton(SDL_CONTROLLERBUTTONDOWN, c.button), input);
    EXPECT_TRUE(input.GetKeyDown(c.key)) << c.key;
    sdl.Translate(PadButton(SDL_CONTROLLERBUTTONUP, c.button), input);
    EXPECT_TRUE(input.GetKeyUp(c.key)) << c.key;
    // Clears the down and up marks of this key before the next button is tried.
    rt.Frames(1);
  }

  // A push along one axis steps once however long it is held or wobbles, and steps again
  // only after coming back toward the middle.
  auto stick = [&](Sint16 x, Sint16 y) {
    // x goes first, so on the way the stick stands for a moment at the new x and the old y. The
    // order matters to the expected steps when both axes change.
    sdl.Translate(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, x), input);
    sdl.Translate(PadAxis(SDL_CONTROLLER_AXIS_LEFTY, y), input);
  };
  stick(0, -32767);  // up: SDL's y points down
  stick(3000, -30000);
  stick(0, -15000);  // 0.46: still out
  stick(0, -32767);
  stick(0, 0);
  stick(32767, 0);
  stick(0, 32767);  // right, then down: x comes back before y goes out
  // Seven positions give three steps. The first push gives Up, the next three stay out and add
  // nothing, and the centre arms the stick again for Right. The last call brings x back before y
  // goes out, which gives Down.
  EXPECT_EQ(input.TakeFocusSteps(),
            (std::vector<FocusStep>{FocusStep::Up, FocusStep::Right, FocusStep::Down}));
  sdl.Translate(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP), input);
  // No button-up event comes from a pad that is unplugged, so its held buttons have to be released
  // from what SdlInput remembers.
  sdl.ReleaseGamepad(input);
  EXPECT_FALSE(input.GetKey("Up")) << "a pad that goes away lets go of its d-pad";
}

TEST(SdlInputTest, ReleasingLiftsEverythingHeld) {
  HeadlessRuntime rt;
  ASSERT_TRUE(rt.LoadSceneFromJson("Stick", kStickScene));
  InputState& input = rt.Input();
  SdlInput sdl;
  // One input of each kind is held at once. Up and the trigger both drive "Vertical", so the test
  // can tell whether dropping the pad also drops the key.
  sdl.Translate(Key(SDL_KEYDOWN, SDLK_d, SDL_SCANCODE_D), input);
  sdl.Translate(Key(SDL_KEYDOWN, SDLK_UP), input);
  sdl.Translate(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767), input);
  sdl.Translate(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A), input);
  sdl.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), input);
  sdl.Translate(Finger(SDL_FINGERDOWN, 5, 0.9f, 0.9f), input);  // off the stick
  rt.Frames(1);

  sdl.ReleaseGamepad(input);
  EXPECT_FALSE(input.GetKey("Space"));
  EXPECT_EQ(input.GetAxis("Vertical"), 1.0f) << "the Up key still swims";
  ExpectStick(rt.Ui(), {1, 0}, "D still steers");

  sdl.ReleaseAll(input);
  EXPECT_FALSE(input.GetKey("Up"));
  EXPECT_FALSE(input.GetKey("D"));
  EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
  ExpectStick(rt.Ui(), {0, 0}, "all let go");
  // The touches are not erased at once: they stay listed as Ended, so the game gets to see them
  // lift.
  ASSERT_EQ(input.Touches().size(), 2u);
  for (const Touch& t : input.Touches()) EXPECT_EQ(t.phase, TouchPhase::Ended) << t.fingerId;
  // ReleaseAll is given no position, so the touch keeps its last one: 10 + 0.5 across and 720 -
  // 10.5 = 709.5 up.
  EXPECT_EQ(FindTouch(input, InputState::kMousePointer)->position, glm::vec2(10.5f, 709.5f))
      << "lifted where it was";
}

// A real window, hidden, on the offscreen driver: SDL's event queue is real, so pushed
// events travel the same way a display's would.
TEST(WindowTest, AnOffscreenWindowReportsItsSizeAndRoutesEvents) {
  AppLog log;
  log.SetSink(nullptr);
  // Declared before the window that is given its address, so it is destroyed after it.
  DesktopDevice device(log);
  WindowDef def;
  def.width = 640;
  def.height = 480;
  def.offscreen = true;
  def.hidden = true;
  Window window(def, log, &device);
  if (!window.IsOpen())
    GTEST_SKIP() << "SDL cannot open an offscreen window here: " << window.Error();
  EXPECT_EQ(window.VideoDriver(), "offscreen");
  EXPECT_EQ(window.Size(), (ScreenSize{640, 480}));
  EXPECT_EQ(device.Screen(), (ScreenSize{640, 480})) << "told on creation";

  HeadlessRuntime rt;
  // Two frames run in the window and two in fullscreen, so the events that a switch puts in the
  // queue are polled too.
  for (int i = 0; i < 4; ++i) {
    if (i == 2) window.ToggleFullscreen();  // the offscreen "display" keeps the size
    window.PollEvents(rt);
    rt.Frames(1);
    window.SwapBuffers();
  }
  EXPECT_TRUE(window.Fullscreen());
  window.ToggleFullscreen();
  EXPECT_FALSE(window.Fullscreen());
  EXPECT_FALSE(window.QuitRequested());

  SDL_Event press = Key(SDL_KEYDOWN, SDLK_ESCAPE);
  // SDL_PushEvent copies the event and returns 1 when it was queued. It returns 0 when a filter
  // dropped it and a negative number on failure, so the test compares with 1.
  ASSERT_EQ(SDL_PushEvent(&press), 1) << SDL_GetError();
  SDL_Event mouse = MouseButton(SDL_MOUSEBUTTONDOWN, 0, 479);
  ASSERT_EQ(SDL_PushEvent(&mouse), 1) << SDL_GetError();
  window.PollEvents(rt);
  EXPECT_TRUE(rt.Input().GetKeyDown("Escape"));
  ASSERT_NE(FindTouch(rt.Input(), InputState::kMousePointer), nullptr);
  // The window's own 480 points are used here: 480 - 479.5 = 0.5. With the 720 that SdlInput
  // starts from, y would be 240.5.
  EXPECT_EQ(FindTouch(rt.Input(), InputState::kMousePointer)->position, glm::vec2(0.5f, 0.5f));
  // Puts the presses into an earlier frame, so that the release seen below comes from losing
  // focus.
  rt.Frames(1);

  // Focus: a pause of its own, so regaining focus leaves the game's own pause alone.
  rt.Audio().SetPaused(true);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  ASSERT_EQ(SDL_PushEvent(&focus), 1) << SDL_GetError();
  window.PollEvents(rt);
  EXPECT_TRUE(rt.Audio().FocusPaused());
  EXPECT_TRUE(rt.Input().GetKeyUp("Escape")) << "held keys are let go with the focus";
  EXPECT_EQ(FindTouch(rt.Input(), InputState::kMousePointer)->phase, TouchPhase::Ended);
  // The same event can be changed and pushed again because the queue holds its own copy.
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  ASSERT_EQ(SDL_PushEvent(&focus), 1) << SDL_GetError();
  window.PollEvents(rt);
  EXPECT_FALSE(rt.Audio().FocusPaused());
  EXPECT_TRUE(rt.Audio().Paused());

  // Input pumped past while a script plays in the window never reaches the game.
  SDL_Event attack = Key(SDL_KEYDOWN, SDLK_SPACE);
  ASSERT_EQ(SDL_PushEvent(&attack), 1) << SDL_GetError();
  window.PumpWindowEvents();
  // PumpWindowEvents is given no runtime to pass input to. This poll would deliver the key if it
  // were still in the queue; without it the check below would prove nothing.
  window.PollEvents(rt);
  EXPECT_FALSE(rt.Input().GetKey("Space"));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();
  // The quit event ends up as a flag, which the caller has to read after polling.
  window.PollEvents(rt);
  EXPECT_TRUE(window.QuitRequested());
}

}  // namespace
}  // namespace didud
