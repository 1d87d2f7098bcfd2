#pragma once
// Playing a recorded script again the way didud --script does, and comparing the state dumps
// of two runs of the same play.

#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/play/recorded_start.h"
#include "app/scenario/scenario_runner.h"
#include "app/scenario/script.h"
#include "app/scenario/state_dump.h"
#include "engine/runtime/headless_runtime.h"
#include "game/game_types.h"
#include "game/state/constansts.h"

namespace didud::test {

/// The dump without what differs between two runs of the same play: the clock on the wall,
/// and the log's lines, which name each run's own temporary folder.
inline nlohmann::json Comparable(nlohmann::json dump) {
  dump.erase("wallClock");
  dump.erase("log");
  return dump;
}

struct Replayed {
  app::RecordedStart start;
  nlohmann::json dump;  ///< as Comparable leaves it
};

/// Plays the script at `path` from its recorded start in a fresh runtime, with `dir` for what
/// its commands write; fails the test (fatally) where the replay cannot go on.
inline void Replay(const std::string& path, const std::string& dir, Replayed& out) {
  scenario::Script script;
  std::string error;
  ASSERT_TRUE(scenario::LoadScript(path, script, error)) << error;
  std::optional<app::RecordedStart> start = app::ReadRecordedStart(script);
  ASSERT_TRUE(start.has_value());
  out.start = *start;
  Constansts::Reset();
  HeadlessRuntime rt({.seed = start->seed, .registerTypes = RegisterGameTypes});
  ASSERT_EQ(scenario::PlaySetUp(rt, script).exitCode, 0);
  ASSERT_TRUE(rt.LoadSceneNow(start->scene));
  scenario::Outcome outcome = scenario::ScenarioRunner(rt, dir).Run(script);
  ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
  out.dump = Comparable(scenario::StateDump(rt));
}

}  // namespace didud::test
