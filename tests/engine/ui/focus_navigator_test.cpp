// The keyboard and gamepad focus: which scope is open, where the arrows take the focus,
// what a press and the back key do, which keys it leaves to the game, and when its ring
// shows.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/runtime/headless_runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/ui_system.h"

namespace didud {
namespace {

// Notes the calls it gets, and each frame the keys the game still sees going down.
class Receiver : public Component {
 public:
  static constexpr const char* kTypeName = "Receiver";
  static void Describe(TypeBuilder<Receiver>& type) { type.Method("Note", &Receiver::Note); }
  void Note(std::string what) { notes.push_back(std::move(what)); }
  void OnUpdate() override {
    for (const char* key : {"Space", "Return", "Escape", "Down"})
      if (GetRuntime().Input().GetKeyDown(key)) notes.push_back(std::string("game ") + key);
  }
  std::vector<std::string> notes;
};

std::string ButtonJson(const std::string& name, int x, int y, const std::string& extra = "") {
  return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " +
         std::to_string(y) + R"(, 0], )" + extra + R"("components": [
      {"type": "RectTransform", "sizeDelta": [120, 60]}, {"type": "Image"},
      {"type": "Button", "onClick": [{"target": "/Receiver", "component": "Receiver",
                                      "method": "Note", "arg": ")" +
         name + R"("}]}]})";
}

// A screen of three buttons, Play its main one:
//   Play (-200, 100)   Shop (200, 100)
//   Quit (-150, -100)  Far (600, 900: off the screen)
// and over it a dialog, closed at first, with Yes and No side by side (No its main one, its
// back key noted) and Later, its main button, hidden until a test shows it.
std::string Scene() {
  return R"({"objects": [
  {"name": "Receiver", "components": [{"type": "Receiver"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Screen", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "FocusScope", "mainButton": "/Canvas/Screen/Play"}], "children": [)" +
         ButtonJson("Far", 600, 900) + "," + ButtonJson("Play", -200, 100) + "," +
         ButtonJson("Shop", 200, 100) + "," + ButtonJson("Quit", -150, -100) + R"(]},
    {"name": "Dialog", "active": false, "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "FocusScope", "mainButton": "/Canvas/Dialog/Later",
       "onBack": [{"target": "/Receiver", "component": "Receiver", "method": "Note",
                   "arg": "back"}]}], "children": [)" +
         ButtonJson("Yes", -100, 0) + "," + ButtonJson("No", 100, 0) + "," +
         ButtonJson("Later", 0, -150, R"("active": false, )") + R"(]}]}
]})";
}

struct FocusFixture {
  HeadlessRuntime rt{{.registerTypes = [](TypeRegistry& r) { r.Register<Receiver>(); }}};
  std::vector<std::string>* notes = nullptr;

  FocusFixture() {
    EXPECT_TRUE(rt.LoadSceneFromJson("Focus", Scene())) << rt.Log().Recent().back().text;
    notes = &rt.Find("Receiver")->GetComponent<Receiver>()->notes;
    rt.Frames(1);
  }
  std::string Focused() {
    Object* focused = rt.Ui().Focus().Focused();
    return focused ? focused->Name() : "none";
  }
  void Key(const char* key) {
    rt.Input().KeyDown(key);
    rt.Frames(1);
    rt.Input().KeyUp(key);
    rt.Frames(1);
  }
  Object& At(const char* path) { return *rt.GetWorld().Roots()[1]->FindPath(path); }
};

TEST(FocusNavigatorTest, TheArrowsStepToTheNearestButtonThatWay) {
  struct Case {
    std::vector<const char*> keys;
    const char* lands;
  };
  const Case cases[] = {
      {{}, "Play"},  // the main button, when the screen opens
      {{"Right"}, "Shop"},
      {{"Down"}, "Quit"},
      {{"Right", "Down"}, "Quit"},  // from Shop, the one below even though it is to the left
      {{"Down", "Up"}, "Play"},
      {{"Left"}, "Play"},               // nothing that way: the focus stays
      {{"Up", "Right", "Up"}, "Shop"},  // Far lies off the screen and cannot be reached
  };
  for (const Case& c : cases) {
    FocusFixture f;
    std::string keys;
    for (const char* key : c.keys) {
      f.Key(key);
      keys += std::string(key) + " ";
    }
    EXPECT_EQ(f.Focused(), c.lands) << keys;
  }
}

TEST(FocusNavigatorTest, APressClicksTheFocusedButtonAndTheGameNeverSeesIt) {
  FocusFixture f;
  f.Key("Down");
  f.Key("Return");
  f.Key("Left");  // Play lies too far up to count as to the left of Quit
  f.Key("Space");
  EXPECT_EQ(*f.notes, (std::vector<std::string>{"Quit", "Quit"}));
  // The arrows were the focus's too; a key it does not use reaches the game.
  f.Key("Escape");
  EXPECT_EQ(f.notes->back(), "game Escape") << "the screen has no back action of its own";

  // With no scope open, every key is the game's and nothing is focused.
  f.At("Screen").SetActive(false);
  f.notes->clear();
  f.Key("Space");
  f.Key("Down");
  EXPECT_EQ(*f.notes, (std::vector<std::string>{"game Space", "game Down"}));
  EXPECT_EQ(f.Focused(), "none");
}

TEST(FocusNavigatorTest, TheTopmostScopeHasTheKeysAndItsBackAction) {
  FocusFixture f;
  f.Key("Right");
  f.At("Dialog").SetActive(true);
  f.rt.Frames(1);
  // Its main button is hidden: the first one it has, until the main one shows.
  EXPECT_EQ(f.Focused(), "Yes");
  f.At("Dialog/Later").SetActive(true);
  f.rt.Frames(1);
  EXPECT_EQ(f.Focused(), "Later");
  f.Key("Up");
  EXPECT_EQ(f.Focused(), "Yes") << "nearer than No, which lies as far off to the side";
  f.At("Dialog/Later").SetActive(false);
  f.At("Dialog/Later").SetActive(true);
  f.rt.Frames(1);
  EXPECT_EQ(f.Focused(), "Yes") << "once moved, the focus stays where the player put it";

  f.notes->clear();
  f.Key("Escape");
  EXPECT_EQ(*f.notes, (std::vector<std::string>{"back"})) << "run, and kept from the game";

  // Closed, the screen below has the keys again and starts on its main button; opened
  // again, the dialog does too.
  f.At("Dialog").SetActive(false);
  f.rt.Frames(1);
  EXPECT_EQ(f.Focused(), "Play");
  f.At("Dialog").SetActive(true);
  f.rt.Frames(1);
  EXPECT_EQ(f.Focused(), "Later");
}

TEST(FocusNavigatorTest, QueuedStepsMoveLikeTheArrowsAndAButtonOffTheScreenIsSkipped) {
  FocusFixture f;
  f.rt.Input().StepFocus(FocusStep::Down);
  f.rt.Input().StepFocus(FocusStep::Right);
  f.rt.Frames(1);
  EXPECT_EQ(f.Focused(), "Shop");
  f.Key("Down");
  EXPECT_EQ(f.Focused(), "Quit");
  // Brought on to the screen, Far becomes a place to go.
  f.At("Screen/Far").SetLocalPosition({400, -100, 0});
  f.Key("Right");
  EXPECT_EQ(f.Focused(), "Far");
  // An uninteractable button is passed over; the focus on one that stops taking presses
  // falls back to the main button.
  f.At("Screen/Far").GetComponent<Button>()->interactable = false;
  f.rt.Frames(1);
  EXPECT_EQ(f.Focused(), "Play");
}

TEST(FocusNavigatorTest, TheRingShowsOnceKeysOrAGamepadWorkTheScreenAndHidesOnAPointerPress) {
  FocusFixture f;
  auto ring = [&] {
    Object* shown = f.rt.Ui().Focus().ShownFocus();
    return shown ? shown->Name() : "none";
  };
  auto tap = [&] {  // on empty water, clear of every button
    f.rt.Input().TouchDown(0, {100, 100});
    f.rt.Input().TouchUp(0, {100, 100});
    f.rt.Frames(1);
  };
  EXPECT_EQ(ring(), "none") << "the screen has just opened";
  f.Key("Escape");
  EXPECT_EQ(ring(), "none") << "the back key neither moves nor presses";
  f.Key("Right");
  EXPECT_EQ(ring(), "Shop");
  tap();
  EXPECT_EQ(ring(), "none");
  EXPECT_EQ(f.Focused(), "Shop") << "the focus stays where the keys left it";
  f.Key("Return");
  EXPECT_EQ(ring(), "Shop");
  tap();
  f.rt.Input().StepFocus(FocusStep::Left);  // a flick of the gamepad's stick
  f.rt.Frames(1);
  EXPECT_EQ(ring(), "Play");
  // A dialog opened while the keys work the screen shows its ring at once.
  f.At("Dialog").SetActive(true);
  f.rt.Frames(1);
  EXPECT_EQ(ring(), f.Focused());
  EXPECT_NE(ring(), "none");
}

}  // namespace
}  // namespace didud
