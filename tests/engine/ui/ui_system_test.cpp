// Pointer dispatch: hit-testing through small scenes, presses, releases and clicks.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/runtime/headless_runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

namespace didud {
namespace {

// Notes every call it receives, so one list shows what ran and in which order.
class Receiver : public Component {
 public:
  static constexpr const char* kTypeName = "Receiver";
  static void Describe(TypeBuilder<Receiver>& type) { type.Method("Note", &Receiver::Note); }
  void Note(std::string what) { notes.push_back(std::move(what)); }
  std::vector<std::string> notes;
};

// On the 1280x720 headless screen with a 1280x720 canvas, one unit is one pixel and a
// centre-anchored element's local position is its offset from (640, 360).
//   OkButton  200x100 around (340, 360), with a text label over all of it
//   Cover     an image over OkButton, later in the hierarchy; inactive until a test wants it
//   Outer     a button 400x300 around (940, 360); in it Inner, a button 100x100 around
//             (1040, 360); in that Icon, a plain image 50x50 at the same centre
constexpr const char* kScene = R"({"objects": [
  {"name": "Receiver", "components": [{"type": "Receiver"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "OkButton", "position": [-300, 0, 0], "components": [
      {"type": "RectTransform", "sizeDelta": [200, 100]},
      {"type": "Image"},
      {"type": "Button",
       "onClick": [{"target": "/Receiver", "component": "Receiver", "method": "Note",
                    "arg": "ok click"}],
       "onPointerDown": [{"target": "/Receiver", "component": "Receiver", "method": "Note",
                          "arg": "ok down"}],
       "onPointerUp": [{"target": "/Receiver", "component": "Receiver", "method": "Note",
                        "arg": "ok up"}]}],
     "children": [{"name": "Label", "components": [
       {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Text", "text": "OK"}]}]},
    {"name": "Cover", "active": false, "position": [-300, 0, 0], "components": [
      {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"}]},
    {"name": "Outer", "position": [300, 0, 0], "components": [
      {"type": "RectTransform", "sizeDelta": [400, 300]},
      {"type": "Image"},
      {"type": "Button", "onClick": [{"target": "/Receiver", "component": "Receiver",
                                      "method": "Note", "arg": "outer click"}]}],
     "children": [{"name": "Inner", "position": [100, 0, 0], "components": [
       {"type": "RectTransform", "sizeDelta": [100, 100]},
       {"type": "Image"},
       {"type": "Button", "onClick": [{"target": "/Receiver", "component": "Receiver",
                                       "method": "Note", "arg": "inner click"}]}],
      "children": [{"name": "Icon", "components": [
        {"type": "RectTransform", "sizeDelta": [50, 50]}, {"type": "Image"}]}]}]}
  ]}
]})";

constexpr glm::vec2 kOk{340, 360};
constexpr glm::vec2 kIcon{1040, 360};
constexpr glm::vec2 kOuterOnly{800, 360};
constexpr glm::vec2 kNothing{640, 650};

struct UiFixture {
  HeadlessRuntime rt{{.registerTypes = [](TypeRegistry& r) { r.Register<Receiver>(); }}};
  std::vector<std::string>* notes = nullptr;

  UiFixture() {
    EXPECT_TRUE(rt.LoadSceneFromJson("Ui", kScene)) << rt.Log().Recent().back().text;
    notes = &rt.Find("Receiver")->GetComponent<Receiver>()->notes;
  }
  Object& Get(const char* name) { return *rt.Find(name); }
  template <class T>
  T& Get(const char* name) {
    return *rt.Find(name)->GetComponent<T>();
  }
  void Tap(glm::vec2 at) {
    rt.Input().TouchDown(1, at);
    rt.Input().TouchUp(1, at);
    rt.Step(1.0 / 60);
  }
};

using Notes = std::vector<std::string>;

TEST(UiDispatchTest, ClickRunsTheSceneWiredCallsThenTheRunTimeHandlers) {
  UiFixture ui;
  auto& ok = ui.Get<Button>("OkButton");
  ok.AddPointerDownHandler([&] { ui.notes->push_back("ok down (run time)"); });
  ok.AddPointerUpHandler([&] { ui.notes->push_back("ok up (run time)"); });
  ok.AddClickHandler([&] { ui.notes->push_back("ok click (run time)"); });

  // The text label covers the whole button and still lets the pointer through.
  EXPECT_EQ(ui.rt.Ui().RaycastTarget(kOk), &ui.Get("OkButton"));
  EXPECT_EQ(ui.rt.Ui().HitTest(kOk), &ui.Get("OkButton"));

  ui.rt.Input().TouchDown(InputState::kMousePointer, kOk);
  EXPECT_TRUE(ui.notes->empty()) << "delivered at the next frame's input step, not at once";
  ui.rt.Step(1.0 / 60);
  EXPECT_EQ(*ui.notes, (Notes{"ok down", "ok down (run time)"}));

  ui.rt.Input().TouchUp(InputState::kMousePointer, kOk);
  ui.rt.Step(1.0 / 60);
  EXPECT_EQ(*ui.notes, (Notes{"ok down", "ok down (run time)", "ok up", "ok up (run time)",
                              "ok click", "ok click (run time)"}));
}

TEST(UiDispatchTest, OnlyTheTopmostPointerTargetGetsThePointer) {
  struct Case {
    const char* what;
    std::function<void(Object& cover)> arrange;
    bool reachesButton;
  };
  const Case cases[] = {
      {"an image drawn over the button", [](Object& c) { c.SetActive(true); }, false},
      {"the cover inactive", [](Object&) {}, true},
      {"the cover's raycastTarget off",
       [](Object& c) {
         c.SetActive(true);
         c.GetComponent<Image>()->raycastTarget = false;
       },
       true},
      {"the cover's image disabled",
       [](Object& c) {
         c.SetActive(true);
         c.GetComponent<Image>()->SetEnabled(false);
       },
       true},
      {"the cover earlier in the hierarchy, so drawn below",
       [](Object& c) {
         c.SetActive(true);
         c.SetSiblingIndex(0);
       },
       true},
  };
  for (const Case& c : cases) {
    UiFixture ui;
    Object& cover = *ui.Get("Canvas").FindChild("Cover");
    c.arrange(cover);
    ui.Tap(kOk);
    EXPECT_EQ(*ui.notes, c.reachesButton ? (Notes{"ok down", "ok up", "ok click"}) : Notes{})
        << c.what;
    EXPECT_EQ(ui.rt.Ui().HitTest(kOk), c.reachesButton ? &ui.Get("OkButton") : nullptr) << c.what;
    EXPECT_EQ(ui.rt.Ui().RaycastTarget(kOk), c.reachesButton ? &ui.Get("OkButton") : &cover)
        << c.what;
  }
}

TEST(UiDispatchTest, InactiveDisabledOrNonInteractableButtonsGetNothing) {
  struct Case {
    const char* what;
    std::function<void(Object& ok)> arrange;
  };
  const Case cases[] = {
      {"object inactive", [](Object& ok) { ok.SetActive(false); }},
      {"button disabled", [](Object& ok) { ok.GetComponent<Button>()->SetEnabled(false); }},
      {"button not interactable",
       [](Object& ok) { ok.GetComponent<Button>()->interactable = false; }},
      {"its image disabled, so nothing there to hit",
       [](Object& ok) { ok.GetComponent<Image>()->SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    UiFixture ui;
    bool runTimeHandlerRan = false;
    ui.Get<Button>("OkButton").AddPointerDownHandler([&] { runTimeHandlerRan = true; });
    ui.Get<Button>("OkButton").AddClickHandler([&] { runTimeHandlerRan = true; });
    c.arrange(ui.Get("OkButton"));
    ui.Tap(kOk);
    EXPECT_EQ(*ui.notes, Notes{}) << c.what;
    EXPECT_FALSE(runTimeHandlerRan) << c.what;
    EXPECT_EQ(ui.rt.Ui().HitTest(kOk), nullptr) << c.what;
  }
}

TEST(UiDispatchTest, TheNearestEnabledButtonAtOrAboveTheTargetTakesThePointer) {
  UiFixture ui;
  EXPECT_EQ(ui.rt.Ui().RaycastTarget(kIcon), &ui.Get("Icon"));
  EXPECT_EQ(ui.rt.Ui().HitTest(kIcon), &ui.Get("Inner"));
  ui.Tap(kIcon);
  EXPECT_EQ(*ui.notes, Notes{"inner click"}) << "the outer button above it hears nothing";

  ui.Tap(kOuterOnly);
  EXPECT_EQ(*ui.notes, (Notes{"inner click", "outer click"}));

  // A disabled handler is passed over; the next enabled one up takes the pointer.
  ui.Get<Button>("Inner").SetEnabled(false);
  ui.Tap(kIcon);
  EXPECT_EQ(*ui.notes, (Notes{"inner click", "outer click", "outer click"}));
}

TEST(UiDispatchTest, PointerUpGoesToThePressedButtonAndClicksOnlyWhenItLandsThere) {
  UiFixture ui;
  bool outerDown = false, outerUp = false;
  ui.Get<Button>("Outer").AddPointerDownHandler([&] { outerDown = true; });
  ui.Get<Button>("Outer").AddPointerUpHandler([&] { outerUp = true; });
  InputState& input = ui.rt.Input();

  // Pressed on OK, slid onto Outer and released there: OK hears its up, nobody clicks.
  input.TouchDown(1, kOk);
  ui.rt.Step(1.0 / 60);
  input.TouchMove(1, kOuterOnly);
  ui.rt.Step(1.0 / 60);
  input.TouchUp(1, kOuterOnly);
  ui.rt.Step(1.0 / 60);
  EXPECT_EQ(*ui.notes, (Notes{"ok down", "ok up"}));
  EXPECT_FALSE(outerDown || outerUp);

  // Pressed on empty space and released on OK: OK hears nothing.
  ui.notes->clear();
  input.TouchDown(1, kNothing);
  ui.rt.Step(1.0 / 60);
  input.TouchUp(1, kOk);
  ui.rt.Step(1.0 / 60);
  EXPECT_EQ(*ui.notes, Notes{});

  // Slid off and back on before the release: a click.
  input.TouchDown(1, kOk);
  input.TouchMove(1, kNothing);
  ui.rt.Step(1.0 / 60);
  input.TouchMove(1, kOk);
  input.TouchUp(1, kOk);
  ui.rt.Step(1.0 / 60);
  EXPECT_EQ(*ui.notes, (Notes{"ok down", "ok up", "ok click"}));

  // Two fingers press two buttons; each release belongs to its own finger.
  ui.notes->clear();
  input.TouchDown(1, kOk);
  input.TouchDown(2, kOuterOnly);
  ui.rt.Step(1.0 / 60);
  input.TouchUp(2, kOk);  // finger 2 pressed Outer, so this is no click on OK
  input.TouchUp(1, kOk);
  ui.rt.Step(1.0 / 60);
  EXPECT_TRUE(outerDown && outerUp);
  EXPECT_EQ(*ui.notes, (Notes{"ok down", "ok up", "ok click"}));
}

}  // namespace
}  // namespace didud
