// What a player's fingers and keys do: taps through the real hit-testing, keys, the
// on-screen joystick and drags.

#include <algorithm>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include "app/scenario/command_table.h"
#include "app/scenario/object_ref.h"
#include "app/scenario/scenario_runner.h"
#include "app/scenario/script_args.h"
#include "engine/core/object.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"

namespace didud::scenario {

namespace {

// Taps and drags use different fingers, so a touch-drag can run while `down` still holds its
// finger on a button.
constexpr int kTapFinger = 0;
constexpr int kDragFinger = 1;

// The part of `rect` on a screen of that size; empty when none of it is.
Rect OnScreen(const Rect& rect, ScreenSize screen) {
  // Cuts the rectangle to the screen: x from -20 to 30 on a screen 100 wide becomes 0 to 30.
  const glm::vec2 low = glm::max(rect.min, glm::vec2(0.0f));
  const glm::vec2 high = glm::min(
      rect.Max(), glm::vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)));
  // Wholly outside, high falls below low: x from 120 to 150 on a screen 100 wide gives 100 - 120 =
  // -20, which the max turns into an empty size of 0.
  return {low, glm::max(high - low, glm::vec2(0.0f))};
}

// What a finger down at the point presses: an interactable Button's object, or null.
Object* ButtonAt(const UiSystem& ui, glm::vec2 point) {
  Object* hit = ui.HitTest(point);
  return hit && hit->GetComponent<Button>() ? hit : nullptr;
}

// A finger lands where the target shows on top, on the screen: its centre, else the first
// point of a fine grid over it where it is uncovered; and it must land on a button that
// takes it, which for a click is still there when the finger lifts a frame later.
bool Tap(ScenarioRunner& runner, const Command& command, bool down, bool up) {
  Object* target = runner.Ref(command, 0);
  if (!target) return false;
  const std::string& name = command.Arg(0).text;
  // A reference can resolve to an inactive object when no active one fits, so this has to be asked
  // here.
  if (!target->ActiveInHierarchy())
    return runner.Fail(command, name + " is not active, so it cannot be touched");
  UiSystem& ui = runner.Runtime().Ui();
  auto reaches = [&](glm::vec2 point) {
    Object* hit = ui.RaycastTarget(point);
    return hit && hit->IsDescendantOf(*target);
  };
  const Rect rect = ui.ScreenRect(*target);
  const Rect visible = OnScreen(rect, runner.Runtime().Device().Screen());
  // Only a target that has an area is called off the screen; one without goes on to the search
  // below and its own message.
  if (rect.size.x > 0 && rect.size.y > 0 && (visible.size.x <= 0 || visible.size.y <= 0))
    return runner.Fail(command, name + " is off the screen, so no tap reaches it");
  // The centre of the visible part, not of the whole: a target that is mostly off the screen is
  // still tapped on the screen.
  glm::vec2 point = visible.Center();
  if (!reaches(point)) {
    // Tries the middles of 24 by 24 cells, row by row: across a width of 48 that is 1, 3, 5 and so
    // on up to 47 from the left edge.
    constexpr int kGrid = 24;
    bool found = false;
    for (int y = 0; y < kGrid && !found; ++y)
      for (int x = 0; x < kGrid && !found; ++x) {
        glm::vec2 p =
            visible.min + visible.size * glm::vec2((x + 0.5f) / kGrid, (y + 0.5f) / kGrid);
        if (reaches(p)) point = p, found = true;
      }
    if (!found) return runner.Fail(command, name + " is covered everywhere or has no area");
  }
  // Reaching the target is not enough: what takes the press must be a button, and it is kept for
  // the comparison before the lift.
  Object* button = ButtonAt(ui, point);
  if (!button) return runner.Fail(command, "a tap on " + name + " reaches no button that takes it");
  InputState& input = runner.Runtime().Input();
  if (down) {
    input.TouchDown(kTapFinger, point);
    runner.Frames(1);
  }
  if (up) {
    // The button clicks only if the finger lifts over it still.
    const bool moved = down && ButtonAt(ui, point) != button;
    input.TouchUp(kTapFinger, point);
    runner.Frames(1);
    // The finger is lifted before the failure is reported, so it does not stay down.
    if (moved)
      return runner.Fail(command, name +
                                      " moved from under the finger before it lifted (still "
                                      "sliding?), so the tap reached no button");
  }
  return true;
}

// Builds `click`, `down` and `up` from one Tap: the flags choose which halves of the touch are
// played. They are copied into the lambda, as the entry outlives this call.
CommandDef TapCommand(const char* name, bool down, bool up) {
  return {
      .name = name,
      .usage = std::string(name) + " REF",
      .leastArgs = 1,
      .mostArgs = 1,
      .validate = [](Args a) { return RefSyntaxError(a[0]); },
      .run = [down, up](ScenarioRunner& runner,
                        const Command& c) { return Tap(runner, c, down, up); },
  };
}

}  // namespace

void AddInputCommands(CommandTable& table) {
  table.Add(TapCommand("click", true, true));
  table.Add(TapCommand("down", true, false));
  // Finds its point anew from REF, so the target must be reachable when the finger lifts, not just
  // when it went down.
  table.Add(TapCommand("up", false, true));
  table.Add(CommandDef{
      .name = "key",
      .usage = "key NAME",
      .leastArgs = 1,
      .mostArgs = 1,
      .run =
          [](ScenarioRunner& runner, const Command& c) {
            InputState& input = runner.Runtime().Input();
            input.KeyDown(c.Arg(0).text);
            // A frame passes with the key down and another after it is up, so the two changes fall
            // in different frames.
            runner.Frames(1);
            input.KeyUp(c.Arg(0).text);
            runner.Frames(1);
            return true;
          },
  });
  table.Add(CommandDef{
      .name = "hold",
      .usage = "hold NAME SECONDS",
      .leastArgs = 2,
      .mostArgs = 2,
      .validate = [](Args a) { return CheckSeconds(a[1]); },
      .run =
          [](ScenarioRunner& runner, const Command& c) {
            InputState& input = runner.Runtime().Input();
            input.KeyDown(c.Arg(0).text);
            // Even `hold NAME 0` keeps the key down for one frame.
            runner.Frames(std::max(1, FramesFor(Number(c.Arg(1)))));
            input.KeyUp(c.Arg(0).text);
            runner.Frames(1);
            return true;
          },
  });
  table.Add(CommandDef{
      .name = "joystick",
      .usage = "joystick X Y | joystick release",
      .leastArgs = 1,
      .mostArgs = 2,
      .validate = [](Args a) -> std::string {
        if (a.size() == 1)
          return a[0].text == "release" ? "" : "usage: joystick X Y | joystick release";
        return FirstProblem({CheckNumber(a[0]), CheckNumber(a[1])});
      },
      .run =
          [](ScenarioRunner& runner, const Command& c) {
            UiSystem& ui = runner.Runtime().Ui();
            if (c.ArgCount() == 1) {
              ui.ReleaseJoystick();
              return true;
            }
            if (!ui.ActiveJoystick()) return runner.Fail(c, "no on-screen joystick is active");
            // The position is set without playing a frame; time passes only in the commands that
            // follow.
            ui.HoldJoystick({Number(c.Arg(0)), Number(c.Arg(1))});
            return true;
          },
  });
  table.Add(CommandDef{
      .name = "touch-drag",
      .usage = "touch-drag X0 Y0 X1 Y1 SECONDS",
      .leastArgs = 5,
      .mostArgs = 5,
      .validate =
          [](Args a) {
            return FirstProblem({CheckNumber(a[0]), CheckNumber(a[1]), CheckNumber(a[2]),
                                 CheckNumber(a[3]), CheckSeconds(a[4])});
          },
      .run =
          [](ScenarioRunner& runner, const Command& c) {
            InputState& input = runner.Runtime().Input();
            glm::vec2 from(Number(c.Arg(0)), Number(c.Arg(1)));
            glm::vec2 to(Number(c.Arg(2)), Number(c.Arg(3)));
            // At least one step, so a drag of 0 seconds neither divides by zero nor skips the move
            // to the end point.
            int steps = std::max(1, FramesFor(Number(c.Arg(4))));
            input.TouchDown(kDragFinger, from);
            runner.Frames(1);
            // Starts at 1, as the finger is already at `from`: 4 steps from x 0 to 100 go to 25,
            // 50, 75 and 100.
            for (int i = 1; i <= steps; ++i) {
              input.TouchMove(kDragFinger, from + (to - from) * (static_cast<float>(i) / steps));
              runner.Frames(1);
            }
            input.TouchUp(kDragFinger, to);
            runner.Frames(1);
            return true;
          },
  });
}

}  // namespace didud::scenario
