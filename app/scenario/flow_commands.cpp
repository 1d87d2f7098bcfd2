// Time passing and the script's own flow: wait, frames, until, within, expect, repeat.

#include <climits>
#include <cstdio>

#include "app/scenario/command_table.h"
#include "app/scenario/scenario_runner.h"
#include "app/scenario/script_args.h"

namespace didud::scenario {

namespace {

// Asks the expectation at word `first` each frame until it holds; a malformed reference
// ends the wait at once, a missing object is waited for (it may be the next scene's).
bool WaitFor(ScenarioRunner& runner, const Command& command, size_t first, double timeout) {
  // The timeout is turned into a number of frames, so the wait is counted in played frames, not by
  // a clock.
  int limit = FramesFor(timeout);
  // Asks first and plays a frame after, so an expectation that already holds costs no frame. A
  // limit of 2 gives three asks with two frames between them.
  for (int frame = 0;; ++frame) {
    std::string seen = runner.Check(command, first);
    if (seen.empty()) return true;
    // Tells a reference that can never resolve from an object that is merely not there yet.
    if (runner.Malformed()) return runner.Fail(command, seen);
    if (frame >= limit) {
      char seconds[32];
      std::snprintf(seconds, sizeof seconds, "%g", timeout);
      return runner.Fail(command, "still not so after " + std::string(seconds) + " s: " + seen);
    }
    runner.Frames(1);
  }
}

}  // namespace

// Word 0 is the command's name, so the index given to Check and WaitFor is one more than
// expectationAt, which counts arguments: 1 against 0 for `until` and `expect`, 2 against 1 for
// `within`.
void AddFlowCommands(CommandTable& table) {
  table.Add(CommandDef{
      .name = "wait",
      .usage = "wait SECONDS",
      .leastArgs = 1,
      .mostArgs = 1,
      .validate = [](Args a) { return CheckSeconds(a[0]); },
      .run =
          [](ScenarioRunner& runner, const Command& c) {
            runner.Frames(FramesFor(Number(c.Arg(0))));
            return true;
          },
  });
  table.Add(CommandDef{
      .name = "frames",
      .usage = "frames N",
      .leastArgs = 1,
      .mostArgs = 1,
      .validate = [](Args a) { return CheckWhole(a[0], 0, INT_MAX); },
      .run =
          [](ScenarioRunner& runner, const Command& c) {
            runner.Frames(static_cast<int>(Number(c.Arg(0))));
            return true;
          },
  });
  table.Add(CommandDef{
      .name = "until",
      .usage = "until EXPECTATION",
      .run = [](ScenarioRunner& runner,
                const Command& c) { return WaitFor(runner, c, 1, ScenarioRunner::kUntilTimeout); },
      .expectationAt = 0,
  });
  // The counts cover SECONDS alone; the expectation's words are counted by its own entry.
  table.Add(CommandDef{
      .name = "within",
      .usage = "within SECONDS EXPECTATION",
      .leastArgs = 1,
      .mostArgs = 1,
      .validate = [](Args a) { return CheckSeconds(a[0]); },
      .run = [](ScenarioRunner& runner,
                const Command& c) { return WaitFor(runner, c, 2, Number(c.Arg(0))); },
      .expectationAt = 1,
  });
  table.Add(CommandDef{
      .name = "expect",
      .usage = "expect EXPECTATION",
      .run =
          [](ScenarioRunner& runner, const Command& c) {
            std::string seen = runner.Check(c, 1);
            // Asked once, with no frame played; Fail's result becomes the command's, so a failure
            // also ends an enclosing repeat.
            return seen.empty() || runner.Fail(c, seen);
          },
      .expectationAt = 0,
  });
  table.Add(CommandDef{
      .name = "repeat",
      .usage = "repeat N",
      .leastArgs = 1,
      .mostArgs = 1,
      .validate = [](Args a) { return CheckWhole(a[0], 0, INT_MAX); },
      .run =
          [](ScenarioRunner& runner, const Command& c) {
            int times = static_cast<int>(Number(c.Arg(0)));
            // Plays the same body again from its first command, ending at the first failure. With
            // N of 0 the body is not played and the command succeeds.
            for (int i = 0; i < times; ++i)
              if (!runner.RunList(c.body)) return false;
            return true;
          },
      .opensBlock = true,
  });
}

}  // namespace didud::scenario
