// What a recording (didud --record) writes: input exactly as the window fed it, each command
// taking no time (frames are counted by `frames`), and where and with which seed the recorded
// run began.

#include <climits>
#include <string>

#include <glm/vec2.hpp>

#include "app/scenario/command_table.h"
#include "app/scenario/scenario_runner.h"
#include "app/scenario/script_args.h"
#include "engine/input/input.h"
#include "engine/runtime/engine_runtime.h"

namespace didud::scenario {

namespace {

// The order must match the values of FocusStep: the focus command casts an index here to a
// FocusStep and FocusStepName indexes with one, so reordering either side alone swaps directions.
constexpr const char* kFocusSteps[] = {"up", "down", "left", "right"};

// Runs while the script is parsed, so a bad finger or coordinate stops the script before any input
// is fed. Fingers are whole numbers from -1 to 99; X and Y may be any finite number, fractions and
// negatives included.
std::string CheckFinger(Args a) {
  return FirstProblem({CheckWhole(a[0], -1, 99), CheckNumber(a[1]), CheckNumber(a[2])});
}

// Takes arguments `first` and `first + 1` as x and y: the finger commands pass 1 to step over the
// finger number, `stick` passes 0. Both words must already have passed CheckNumber.
glm::vec2 Point(const Command& c, size_t first) {
  return {static_cast<float>(Number(c.Arg(first))), static_cast<float>(Number(c.Arg(first + 1)))};
}

// A finger command: FINGER X Y, the mouse being finger -1.
CommandDef Finger(const char* name, void (InputState::*feed)(int, glm::vec2)) {
  // The member pointer is captured by value because `run` is called long after this function has
  // returned.
  return CommandDef{
      .name = name,
      .usage = std::string(name) + " FINGER X Y",
      .leastArgs = 3,
      .mostArgs = 3,
      .validate = CheckFinger,
      .run =
          [feed](ScenarioRunner& runner, const Command& c) {
            (runner.Runtime().Input().*feed)(static_cast<int>(Number(c.Arg(0))), Point(c, 1));
            return true;
          },
  };
}

// With no `validate` set here, the key name reaches InputState exactly as the script spells it.
CommandDef Key(const char* name, void (InputState::*feed)(std::string_view)) {
  return CommandDef{
      .name = name,
      .usage = std::string(name) + " NAME",
      .leastArgs = 1,
      .mostArgs = 1,
      .run =
          [feed](ScenarioRunner& runner, const Command& c) {
            (runner.Runtime().Input().*feed)(c.Arg(0).text);
            return true;
          },
  };
}

}  // namespace

// The inverse of the cast in the focus command, so a name written from here plays back as the same
// step. The index is not range-checked: `step` must be one of the four named above.
const char* FocusStepName(FocusStep step) {
  return kFocusSteps[static_cast<int>(step)];
}

void AddRecordedCommands(CommandTable& table) {
  // Because it counts as set-up, a leading `start` does not end the run of lines PlaySetUp takes
  // off the front, and set-up lines after it are still played before the scene loads.
  table.Add(CommandDef{
      .name = "start",
      .usage = "start SCENE SEED",
      .leastArgs = 2,
      .mostArgs = 2,
      .validate = [](Args a) { return CheckWhole(a[1], 0, LLONG_MAX); },
      // didud --script reads the line before the run, to begin in that scene with that seed;
      // played, it does nothing more.
      .run = [](ScenarioRunner&, const Command&) { return true; },
      .setsUp = true,
  });
  table.Add(Key("key-down", &InputState::KeyDown));
  table.Add(Key("key-up", &InputState::KeyUp));
  table.Add(Finger("finger-down", &InputState::TouchDown));
  table.Add(Finger("finger-move", &InputState::TouchMove));
  table.Add(Finger("finger-up", &InputState::TouchUp));
  table.Add(CommandDef{
      .name = "axis",
      .usage = "axis Horizontal|Vertical VALUE",
      .leastArgs = 2,
      .mostArgs = 2,
      .validate = [](Args a) { return CheckNumber(a[1]); },
      .run =
          [](ScenarioRunner& runner, const Command& c) {
            runner.Runtime().Input().SetAxisSource(c.Arg(0).text,
                                                   static_cast<float>(Number(c.Arg(1))));
            return true;
          },
  });
  table.Add(CommandDef{
      .name = "stick",
      .usage = "stick X Y",
      .leastArgs = 2,
      .mostArgs = 2,
      .validate =
          [](Args a) {
            return FirstProblem({CheckNumber(a[0]), CheckNumber(a[1])});
          },
      .run =
          [](ScenarioRunner& runner, const Command& c) {
            runner.Runtime().Input().SetJoystickSource(Point(c, 0));
            return true;
          },
  });
  table.Add(CommandDef{
      .name = "focus",
      .usage = "focus up|down|left|right",
      .leastArgs = 1,
      .mostArgs = 1,
      .validate = [](Args a) -> std::string {
        // Matching is exact, so "Up" or "upwards" gets the usage line back as its problem.
        for (const char* step : kFocusSteps)
          if (a[0].text == step) return "";
        return "usage: focus up|down|left|right";
      },
      .run =
          [](ScenarioRunner& runner, const Command& c) {
            for (int i = 0; i < 4; ++i) {
              // The index doubles as the enum value: "left" matches at 2 and is fed as
              // static_cast<FocusStep>(2). The names differ, so one command makes one step.
              if (c.Arg(0).text == kFocusSteps[i]) {
                runner.Runtime().Input().StepFocus(static_cast<FocusStep>(i));
              }
            }
            return true;
          },
  });
}

}  // namespace didud::scenario
