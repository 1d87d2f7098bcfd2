#pragma once
// Plays a scenario script against a runtime as a player would: taps go through the real
// hit-testing, time passes in 1/60 s frames, and expectations look at what a player (or
// the saved progress) would see. What each command does is its entry in the command
// table; the runner keeps the run's place and what the commands share.

#include <string>
#include <vector>

#include "app/scenario/script.h"
#include "engine/core/fwd.h"

namespace didud {
class EngineRuntime;
class Renderer;
}  // namespace didud

namespace didud::scenario {

struct Outcome {
  int exitCode = 0;     ///< 0 every expectation held, 1 one failed, 2 the script is malformed
  std::string message;  ///< "FILE:LINE: what failed" when one did
};

class ScenarioRunner {
 public:
  /// `baseDir` is where relative screenshot files go. Without a `renderer` (headless)
  /// screenshots are skipped with a log line.
  ScenarioRunner(EngineRuntime& runtime, std::string baseDir, Renderer* renderer = nullptr);
  Outcome Run(const Script& script);

  static constexpr double kUntilTimeout = 30.0;  ///< simulated seconds

  // What the commands work with while they play.
  EngineRuntime& Runtime() { return runtime_; }
  const std::string& BaseDir() const { return baseDir_; }
  Renderer* WindowRenderer() const { return renderer_; }
  /// Steps `count` frames of 1/60 s.
  void Frames(int count);
  /// Plays commands in order; false at the first that fails.
  bool RunList(const std::vector<Command>& commands);
  /// Ends the run at this command with "FILE:LINE: what"; false, so a command can
  /// `return Fail(...)`.
  bool Fail(const Command& command, const std::string& what);
  /// The object the command's argument `arg` names, or null having failed the command.
  Object* Ref(const Command& command, size_t arg);
  /// The object a reference names, or null with `error` naming the reference. A reference
  /// no scene can satisfy (a component type nobody registered) marks the script
  /// malformed: the run then ends at once with exit 2.
  Object* Find(const Word& ref, std::string& error);
  /// True once a reference was found malformed.
  bool Malformed() const { return malformed_; }
  /// "" when the expectation starting at word `first` holds, else what was seen.
  std::string Check(const Command& command, size_t first);

 private:
  EngineRuntime& runtime_;
  std::string baseDir_;
  Renderer* renderer_;
  std::string file_;
  std::string failure_;
  bool malformed_ = false;
};

/// Plays the script's leading lines that only set state up (set-state, set-pref, date...)
/// and takes them out of it: played before the first scene loads, they hold as it starts.
Outcome PlaySetUp(EngineRuntime& runtime, Script& script);

}  // namespace didud::scenario
