// The pause dialog worked without a pointer through a real window's event queue: keys
// pushed as SDL events, and a gamepad that is SDL's virtual joystick, opened by the window
// as any pad plugged in would be.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/platform/window.h"
#include "engine/runtime/headless_runtime.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/ui_system.h"
#include "game/dialogs/pause_script.h"
#include "game/gameplay/objective_dialog_script.h"
#include "game/state/constansts.h"
#include "support/all_types.h"

namespace didud {
namespace {

struct PadAndWindow {
  AppLog log;
  std::unique_ptr<Window> window;
  HeadlessRuntime rt{{.registerTypes = test::RegisterAllTypes}};
  SDL_Joystick* pad = nullptr;

  PadAndWindow() {
    log.SetSink(nullptr);
    // A hidden window never has the focus, and SDL keeps pad events from an app without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    WindowDef def;
    def.offscreen = true;
    def.hidden = true;
    window = std::make_unique<Window>(def, log);
    if (!window->IsOpen()) return;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index >= 0) pad = SDL_JoystickOpen(index);
  }
  ~PadAndWindow() {
    if (pad) {
      const SDL_JoystickID id = SDL_JoystickInstanceID(pad);
      SDL_JoystickClose(pad);
      for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    window.reset();
    Constansts::Reset();
  }

  // A frame as the game's loop runs one: the window's events, then the step.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      window->PollEvents(rt);
      rt.Frames(1);
    }
  }
  void Key(SDL_Keycode key) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.keysym.sym = key;
      e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
      SDL_PushEvent(&e);
      Frames(1);
    }
  }
  void Button(SDL_GameControllerButton button) {
    SDL_JoystickSetVirtualButton(pad, button, SDL_PRESSED);
    Frames(1);
    SDL_JoystickSetVirtualButton(pad, button, SDL_RELEASED);
    Frames(1);
  }
  void Flick(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_JoystickSetVirtualAxis(pad, axis, value);
    Frames(1);
    SDL_JoystickSetVirtualAxis(pad, axis, 0);
    Frames(1);
  }
  std::string Focused() {
    Object* focused = rt.Ui().Focus().Focused();
    return focused ? focused->Name() : "none";
  }
  bool Shown(const char* name) {
    Object* found = rt.Find(name);
    return found && found->ActiveInHierarchy();
  }
};

TEST(DialogKeysWindowTest, ThePauseIsWorkedWithTheKeysAndAGamepad) {
  PadAndWindow f;
  if (!f.window->IsOpen()) GTEST_FAIL() << "no offscreen window: " << f.window->Error();
  ASSERT_NE(f.pad, nullptr) << "no virtual joystick: " << SDL_GetError();
  Constansts::levelNum = 2;
  ASSERT_TRUE(f.rt.LoadSceneNow("Level"));
  f.Frames(204);  // the card and the briefing's slide
  f.rt.Find("ObjectiveDialog")->GetComponent<ObjectiveDialogScript>()->OkClicked();
  f.Frames(1);
  EXPECT_TRUE(f.log.Contains("window: gamepad \"")) << "the window took the pad";

  // The keyboard: Escape pauses with Resume focused; Left and Enter open the confirmation,
  // which starts on its safe answer.
  f.Key(SDLK_ESCAPE);
  f.Frames(50);
  ASSERT_TRUE(f.Shown("PauseDialog"));
  EXPECT_DOUBLE_EQ(f.rt.Time().Scale(), PauseScript::kPausedTimeScale);
  EXPECT_EQ(f.Focused(), "ResumeButton");
  f.Key(SDLK_LEFT);
  EXPECT_EQ(f.Focused(), "RestartButton");
  f.Key(SDLK_RETURN);
  EXPECT_TRUE(f.Shown("RestartDialog"));
  EXPECT_FALSE(f.Shown("PauseDialog"));
  EXPECT_EQ(f.Focused(), "NotNowButton");

  // The pad: A declines, back on the pause at Resume; the d-pad and a flick of the stick
  // step the focus; A resumes, and B pauses and resumes as the back key does.
  f.Button(SDL_CONTROLLER_BUTTON_A);
  EXPECT_FALSE(f.Shown("RestartDialog"));
  ASSERT_TRUE(f.Shown("PauseDialog"));
  EXPECT_EQ(f.Focused(), "ResumeButton");
  f.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_EQ(f.Focused(), "RestartButton");
  f.Flick(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  EXPECT_EQ(f.Focused(), "ResumeButton");
  f.Button(SDL_CONTROLLER_BUTTON_A);
  EXPECT_DOUBLE_EQ(f.rt.Time().Scale(), 1);
  f.Frames(50);
  EXPECT_FALSE(f.Shown("PauseDialog"));
  f.Button(SDL_CONTROLLER_BUTTON_B);
  f.Frames(50);
  EXPECT_DOUBLE_EQ(f.rt.Time().Scale(), PauseScript::kPausedTimeScale);
  f.Button(SDL_CONTROLLER_BUTTON_B);
  EXPECT_DOUBLE_EQ(f.rt.Time().Scale(), 1);
}

}  // namespace
}  // namespace didud
