// Keys, key-driven axes and touches, as a component sees them during a frame.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/runtime/headless_runtime.h"

namespace didud {
namespace {

// Records, at each frame update, what a component would read of one key and the touches.
class InputProbe : public Component {
 public:
  static constexpr const char* kTypeName = "InputProbe";
  // The defaulted comparison lets a test compare the whole recorded history with one expected
  // list.
  struct Seen {
    bool down, held, up;
    bool operator==(const Seen&) const = default;
  };
  // Adds one entry to each list per frame, so an index into keys or touches is the number of the
  // frame. The touches are stored in a list of the probe's own, since later frames change what the
  // input reports.
  void OnUpdate() override {
    InputState& input = GetRuntime().Input();
    keys.push_back({input.GetKeyDown(key), input.GetKey(key), input.GetKeyUp(key)});
    touches.push_back(input.Touches());
  }
  std::string key;
  std::vector<Seen> keys;
  std::vector<std::vector<Touch>> touches;
};

HeadlessDef WithProbe() {
  return {.registerTypes = [](TypeRegistry& r) { r.Register<InputProbe>(); }};
}

// Events sent between two frames are seen together in the next one. The names sent switch between
// "C" and "c" while the probe asks for "c", so each step also checks that case is ignored.
TEST(InputKeysTest, DownHeldAndUpAcrossFramesWhateverTheCase) {
  HeadlessRuntime rt(WithProbe());
  auto& probe = *rt.CreateObject("Probe").AddComponent<InputProbe>();
  probe.key = "c";
  InputState& input = rt.Input();
  using Seen = InputProbe::Seen;

  input.KeyDown("C");
  rt.Frames(1);
  input.KeyDown("c");  // key repeat while held: not a second press
  rt.Frames(1);
  input.KeyUp("C");
  // Two frames: the first sees the release, the second that it lasts for one frame only.
  rt.Frames(2);
  input.KeyDown("c");  // a tap quicker than a frame: both edges seen, not held
  input.KeyUp("c");
  rt.Frames(1);
  // One row per frame, as down, held, up. The third and fourth rows both come from the Frames(2)
  // after the release.
  EXPECT_EQ(probe.keys, (std::vector<Seen>{{true, true, false},
                                           {false, true, false},
                                           {false, false, true},
                                           {false, false, false},
                                           {true, false, true}}));
  EXPECT_FALSE(input.GetKeyDown("Escape"));
}

TEST(InputAxesTest, KeysSnapAndTheStrongerOfKeysAndSourceWins) {
  struct Case {
    const char* what;
    std::vector<const char*> keys;
    glm::vec2 source;  // horizontal, vertical
    glm::vec2 axes;
  };
  // The stronger value is picked for each axis by itself. In the partial stick case Down gives -1
  // against 0.6 and wins the vertical axis, while no key is held for the horizontal one and the
  // stick's 0.5 stays.
  const Case cases[] = {
      {"nothing held", {}, {0, 0}, {0, 0}},
      {"one key", {"Left"}, {0, 0}, {-1, 0}},
      {"any case", {"right", "UP"}, {0, 0}, {1, 1}},
      {"opposite keys cancel", {"Left", "Right", "Down"}, {0, 0}, {0, -1}},
      {"the analog source is not snapped", {}, {0.4f, -0.25f}, {0.4f, -0.25f}},
      {"a full key beats a partial stick", {"Down"}, {0.5f, 0.6f}, {0.5f, -1}},
      {"the source is clamped", {}, {3, -7}, {1, -1}},
  };
  for (const Case& c : cases) {
    // A new runtime for each case, or keys held in one would still be down in the next.
    HeadlessRuntime rt;
    InputState& input = rt.Input();
    for (const char* key : c.keys) input.KeyDown(key);
    input.SetAxisSource("Horizontal", c.source.x);
    input.SetAxisSource("Vertical", c.source.y);
    rt.Frames(3);  // held keys and sources last across frames
    EXPECT_EQ(input.GetAxis("Horizontal"), c.axes.x) << c.what;
    EXPECT_EQ(input.GetAxis("Vertical"), c.axes.y) << c.what;
    // An axis name that nothing has set reads as 0.
    EXPECT_EQ(input.GetAxis("Sideways"), 0) << c.what;
  }
}

TEST(InputTouchesTest, PhasesAndMovementSinceTheLastFrame) {
  HeadlessRuntime rt(WithProbe());
  auto& probe = *rt.CreateObject("Probe").AddComponent<InputProbe>();
  InputState& input = rt.Input();

  // The first argument is the finger's id; the moves and the release below must use the same one
  // to reach this touch.
  input.TouchDown(7, {100, 100});
  rt.Frames(1);
  input.TouchMove(7, {110, 95});  // two moves between frames add up
  input.TouchMove(7, {130, 90});
  input.TouchDown(InputState::kMousePointer, {600, 400});  // the mouse is one more finger
  input.TouchMove(InputState::kMousePointer, {605, 400});  // still Began: it is new this frame
  rt.Frames(1);
  rt.Frames(1);
  // The release brings a position of its own, which counts as a last movement.
  input.TouchUp(7, {135, 90});
  input.TouchMove(InputState::kMousePointer, {595, 400});
  rt.Frames(1);
  rt.Frames(1);

  // Reduces a frame to pairs of finger and phase. The comparisons also fix the order: finger 7,
  // which went down first, stays ahead of the mouse.
  auto phases = [](const std::vector<Touch>& touches) {
    std::vector<std::pair<int, TouchPhase>> out;
    for (const Touch& t : touches) out.push_back({t.fingerId, t.phase});
    return out;
  };
  using P = std::vector<std::pair<int, TouchPhase>>;
  constexpr int kMouse = InputState::kMousePointer;
  // Stops the test if a frame is missing, before the indexing below would run past the end.
  ASSERT_EQ(probe.touches.size(), 5u);
  EXPECT_EQ(phases(probe.touches[0]), (P{{7, TouchPhase::Began}}));
  EXPECT_EQ(phases(probe.touches[1]), (P{{7, TouchPhase::Moved}, {kMouse, TouchPhase::Began}}));
  EXPECT_EQ(phases(probe.touches[2]),
            (P{{7, TouchPhase::Stationary}, {kMouse, TouchPhase::Stationary}}));
  EXPECT_EQ(phases(probe.touches[3]), (P{{7, TouchPhase::Ended}, {kMouse, TouchPhase::Moved}}));
  EXPECT_EQ(phases(probe.touches[4]), (P{{kMouse, TouchPhase::Stationary}}))
      << "an ended touch is gone the frame after";

  EXPECT_EQ(probe.touches[0][0].deltaPosition, glm::vec2(0, 0));
  EXPECT_EQ(probe.touches[1][0].position, glm::vec2(130, 90));
  // Measured from the position at the last frame to the newest one: 130 - 100 and 90 - 100, with
  // the stop at (110, 95) leaving no trace.
  EXPECT_EQ(probe.touches[1][0].deltaPosition, glm::vec2(30, -10));
  // For a touch that is new this frame the movement counts from where it went down, 605 - 600.
  EXPECT_EQ(probe.touches[1][1].deltaPosition, glm::vec2(5, 0));
  EXPECT_EQ(probe.touches[2][0].deltaPosition, glm::vec2(0, 0));
  // From 130 at the last frame to 135 at the release.
  EXPECT_EQ(probe.touches[3][0].deltaPosition, glm::vec2(5, 0)) << "the last move, at the up";
  EXPECT_EQ(probe.touches[3][1].deltaPosition, glm::vec2(-10, 0));
}

}  // namespace
}  // namespace didud
