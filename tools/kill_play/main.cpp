// The player the kill test kills: plays the kill plays from number FIRST on.
//
//   didud_kill_play DATA SEED FIRST          plays until killed; after each play, "N" on stdout
//   didud_kill_play DATA SEED FIRST COUNT    plays COUNT plays and says what the progress was:
//                                            "start\tPROGRESS", then "N\tPROGRESS" after every
//                                            frame that changed it, and "end N" after each play
//
// Reports go out with write(2), never a buffer a kill would throw away.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/scenario/scenario_runner.h"
#include "app/scenario/script.h"
#include "engine/core/frame_system.h"
#include "engine/prefs/prefs_store.h"
#include "engine/runtime/engine_runtime.h"
#include "game/game_types.h"
#include "tools/kill_play/kill_plays.h"

namespace {

bool Say(const std::string& line) {
  std::string text = line + "\n";
  return write(STDOUT_FILENO, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

// After every frame, the progress if it changed: what a kill in that frame's gap would leave.
class ProgressWatch final : public didud::FrameSystem {
 public:
  explicit ProgressWatch(didud::PrefsStore& prefs) : prefs_(prefs) {
    last_ = didud::kill::ProgressLine(prefs_);
    Say("start\t" + last_);
  }
  void Draw() override { Check(); }
  void Check() {
    std::string now = didud::kill::ProgressLine(prefs_);
    if (now == last_) return;
    last_ = now;
    Say(std::to_string(play) + "\t" + now);
  }
  long play = 0;

 private:
  didud::PrefsStore& prefs_;
  std::string last_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: %s DATA SEED FIRST [COUNT]\n", argv[0]);
    return 2;
  }
  uint64_t seed = std::strtoull(argv[2], nullptr, 10);
  long first = std::atol(argv[3]);
  long count = argc == 5 ? std::atol(argv[4]) : -1;

  didud::RuntimeDef def;
  def.dataDir = argv[1];
  def.seed = seed;
  def.registerTypes = didud::RegisterGameTypes;
  def.logToStderr = false;
  didud::EngineRuntime runtime(std::move(def));
  std::unique_ptr<ProgressWatch> watch;
  if (count >= 0) {
    watch = std::make_unique<ProgressWatch>(runtime.Prefs());
    watch->play = first;
    runtime.AddSystem(*watch);
  }
  didud::scenario::ScenarioRunner runner(runtime, argv[1]);
  auto play = [&](const std::string& name, const std::string& text) {
    didud::scenario::Script script;
    std::string error;
    if (!didud::scenario::ParseScript(name, text, script, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return false;
    }
    didud::scenario::Outcome outcome = runner.Run(script);
    if (outcome.exitCode != 0) std::fprintf(stderr, "%s\n", outcome.message.c_str());
    return outcome.exitCode == 0;
  };
  // The start counts as part of the first play: a kill there is a kill in that play.
  if (!play("start", didud::kill::StartScript(runtime.Prefs()))) return 3;
  for (long n = first; count < 0 || n < first + count; ++n) {
    if (watch) watch->play = n;
    if (!play("play " + std::to_string(n), didud::kill::PlayScript(seed, n, runtime.Prefs()))) {
      return 3;
    }
    if (!Say(watch ? "end " + std::to_string(n) : std::to_string(n))) return 4;
  }
  if (watch) runtime.RemoveSystem(*watch);
  return 0;
}
