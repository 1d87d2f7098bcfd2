#pragma once
// Plays a scenario script against a runtime as a player would: taps go through the real
// hit-testing, time passes in 1/60 s frames, and expectations look at what a player (or
// the saved progress) would see.

#include <string>

#include "app/scenario/script.h"
#include "engine/core/fwd.h"

namespace didud {
class EngineRuntime;
class Renderer;
}  // namespace didud

namespace didud::scenario {

struct Outcome {
  int exitCode = 0;     ///< 0 every expectation held, 1 one failed
  std::string message;  ///< "FILE:LINE: what failed" when one did
};

class ScenarioRunner {
 public:
  /// `baseDir` is where relative screenshot files go. Without a `renderer` (headless)
  /// screenshots are skipped with a log line.
  ScenarioRunner(EngineRuntime& runtime, std::string baseDir, Renderer* renderer = nullptr);
  Outcome Run(const Script& script);

  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr double kUntilTimeout = 30.0;  ///< simulated seconds

 private:
  bool RunList(const std::vector<Command>& commands);
  bool RunCommand(const Command& command);
  /// "" when the expectation starting at word `first` holds, else what was seen.
  std::string Check(const Command& command, size_t first);
  bool WaitFor(const Command& command, size_t first, double timeout);
  bool Tap(const Command& command, bool down, bool up);
  bool Fail(const Command& command, const std::string& what);
  Object* Ref(const Command& command, size_t arg);
  void Frames(int count);

  EngineRuntime& runtime_;
  std::string baseDir_;
  Renderer* renderer_;
  std::string file_;
  std::string failure_;
};

}  // namespace didud::scenario
