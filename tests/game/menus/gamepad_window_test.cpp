// The menus worked with a gamepad and with keys the settings moved, through a real window
// on SDL's offscreen driver and one of SDL's virtual joysticks: the events take the path a
// player's do, from SDL's queue through the window's translation to the focus and the
// screens' handlers.

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/input/key_map.h"
#include "engine/platform/window.h"
#include "engine/prefs/prefs_store.h"
#include "engine/runtime/headless_runtime.h"
#include "engine/ui/ui_system.h"
#include "game/state/constansts.h"
#include "support/all_types.h"

namespace didud {
namespace {

class GamepadWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Constansts::Reset();
    log.SetSink(nullptr);
    WindowDef def;
    def.offscreen = true;
    def.hidden = true;
    window = std::make_unique<Window>(def, log);
    if (!window->IsOpen()) GTEST_SKIP() << "no offscreen window here: " << window->Error();
    window->SetKeyMap(KeyMap(rt.GetSettings(), rt.Log()));
    // The hidden window never has the focus, without which SDL holds a pad's events back.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    padIndex = index;
  }
  void TearDown() override {
    if (pad) SDL_JoystickClose(pad);
    if (padIndex >= 0) SDL_JoystickDetachVirtual(padIndex);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      SDL_JoystickUpdate();
      window->PollEvents(rt);
      rt.Frames(1);
    }
  }
  // A press and a release of one of the pad's buttons, a few frames apart.
  void Tap(SDL_GameControllerButton button) {
    SDL_JoystickSetVirtualButton(pad, button, 1);
    Frames(2);
    SDL_JoystickSetVirtualButton(pad, button, 0);
    Frames(2);
  }
  void Key(SDL_Keycode key) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event event{};
      event.type = type;
      event.key.keysym.sym = key;
      SDL_PushEvent(&event);
      Frames(2);
    }
  }
  std::string Focused() const {
    const Object* focused = rt.Ui().Focus().Focused();
    return focused ? focused->Name() : "";
  }
  void Load(const char* scene) {
    ASSERT_TRUE(rt.LoadSceneNow(scene));
    Frames(90);  // every screen is in place and worked by keys within 1.5 s
  }

  AppLog log;
  // The back key moved to Backspace, as a player may write in the settings file.
  HeadlessRuntime rt{{.registerTypes = test::RegisterAllTypes,
                      .settingOverrides = {{"keys.Escape", "Backspace"}}}};
  std::unique_ptr<Window> window;
  SDL_Joystick* pad = nullptr;
  int padIndex = -1;
};

TEST_F(GamepadWindowTest, TheDpadMovesTheFocusASouthPressAndTheEastButtonGoesBack) {
  rt.Prefs().SetInt("Unlocked Levels", 3);
  Load("LevelSelection");
  EXPECT_EQ(Focused(), "PlayButton") << "a screen opens on its main button";
  // Up from Play: the levels' tiles, of which only the open ones take the focus.
  Tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
  const std::string level = Focused();
  ASSERT_TRUE(level == "LevelButton1" || level == "LevelButton2" || level == "LevelButton3")
      << level;
  Tap(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(Constansts::levelNum, level.back() - '0');
  EXPECT_EQ(Constansts::SceneToLoad, "Level");
  EXPECT_EQ(rt.SceneName(), "LoadingScene");

  // The east button is level selection's Back.
  Load("LevelSelection");
  Tap(SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(rt.SceneName(), "MainMenu");
}

TEST_F(GamepadWindowTest, TheMovedBackKeyAsksToQuitAndTheOldOneDoesNothing) {
  rt.Prefs().SetInt("New User", 1);
  Load("MainMenu");
  Object* quit = rt.Find("Canvas")->FindChild("ExitDialog");
  ASSERT_NE(quit, nullptr);
  Key(SDLK_ESCAPE);
  EXPECT_FALSE(quit->ActiveSelf()) << "Escape is no key once the settings move the back key";
  Key(SDLK_BACKSPACE);
  EXPECT_TRUE(quit->ActiveSelf());
  Frames(60);
  EXPECT_EQ(Focused(), "NotNowButton") << "the confirmation opens on its safe choice";
  // The pad's east button is the back key too; with only the confirmation up it changes
  // nothing, and the south button presses No, which slides the confirmation away.
  Tap(SDL_CONTROLLER_BUTTON_B);
  EXPECT_TRUE(quit->ActiveSelf());
  Tap(SDL_CONTROLLER_BUTTON_A);
  Frames(60);
  EXPECT_FALSE(quit->ActiveSelf());
}

}  // namespace
}  // namespace didud
